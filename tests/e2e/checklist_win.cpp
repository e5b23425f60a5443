/*
 * Reads and drives a list view that lives in another process. A message that carries a structure
 * goes through a RemoteBuffer: the request is written there, the message is sent with its address,
 * and the answer is read back. Questions are sent and so answered on return, while clicks and keys
 * are posted and take effect later.
 */
#include "tests/e2e/checklist.h"

#include "tests/e2e/remote_buffer.h"

#include <windows.h>

#include <commctrl.h>

#include <stdexcept>

namespace varnwick::e2e {

namespace {

// The list view's check boxes use state image 1 for clear and 2 for ticked.
constexpr int ticked_image = 2;
constexpr std::size_t text_size = 260;

// One part of the entry's place in the list (LVIR_BOUNDS, LVIR_LABEL, ...),
// asked through `remote`.
RECT entry_rect(const RemoteBuffer& remote, const Window& list, int entry, int part) {
    RECT rect{};
    // The message takes the wanted part in `left` and then overwrites the whole rectangle with the
    // answer.
    rect.left = part;
    remote.write(0, &rect, sizeof rect);
    if (list.send(LVM_GETITEMRECT, static_cast<WPARAM>(entry), remote.address()) == 0) {
        throw std::runtime_error("the checklist has no entry " + std::to_string(entry));
    }
    remote.read(0, &rect, sizeof rect);
    return rect;
}

// Asks the list view itself where the entry's check box is: the entry's
// bounds, then its hit test from the left edge until a point falls on the
// state image.
Checklist::Point find_check_box(const Program& program, const Window& list, int entry) {
    const RemoteBuffer remote(program, sizeof(LVHITTESTINFO) + sizeof(RECT));
    const RECT bounds = entry_rect(remote, list, entry, LVIR_BOUNDS);
    const int y = (bounds.top + bounds.bottom) / 2;
    // Goes right one pixel at a time along the entry's middle line, so the first hit is the box's
    // left edge. It gives up after 40 pixels.
    for (int x = bounds.left; x < bounds.left + 40; ++x) {
        LVHITTESTINFO hit{};
        hit.pt = {x, y};
        remote.write(0, &hit, sizeof hit);
        const auto item = list.send(LVM_HITTEST, 0, remote.address());
        remote.read(0, &hit, sizeof hit);
        if (item == entry && (hit.flags & LVHT_ONITEMSTATEICON) != 0) {
            return {x + 3, y}; // a little inside the box's edge
        }
    }
    throw std::runtime_error("no check box found on entry " + std::to_string(entry));
}

} // namespace

int Checklist::count() const {
    return static_cast<int>(list_.send(LVM_GETITEMCOUNT, 0, 0));
}

bool Checklist::ticked(int entry) const {
    const auto state =
        list_.send(LVM_GETITEMSTATE, static_cast<WPARAM>(entry), LVIS_STATEIMAGEMASK);
    // The state image's number sits in bits 12 to 15: 0x2000 gives 2, ticked, and 0x1000 gives 1,
    // clear.
    return ((state & LVIS_STATEIMAGEMASK) >> 12) == ticked_image;
}

std::vector<bool> Checklist::ticks() const {
    std::vector<bool> out;
    for (int i = 0, n = count(); i < n; ++i) {
        out.push_back(ticked(i));
    }
    return out;
}

namespace {

// The buffer holds the LVITEMA at offset 0 and the text right behind it, so `remote` needs room
// for both.
std::string entry_text(const Window& list, const RemoteBuffer& remote, int entry) {
    LVITEMA item{};
    item.iSubItem = 0;
    item.cchTextMax = static_cast<int>(text_size);
    // An address in the program's process: the list view writes there, and it must not be followed
    // from here.
    item.pszText = reinterpret_cast<char*>(remote.address(sizeof item));
    remote.write(0, &item, sizeof item);
    // Returns the number of characters without the zero byte, which is exactly what is read back.
    const auto length = list.send(LVM_GETITEMTEXTA, static_cast<WPARAM>(entry), remote.address());
    std::string text(static_cast<std::size_t>(length), '\0');
    remote.read(sizeof item, text.data(), text.size());
    return text;
}

} // namespace

std::string Checklist::text(int entry) const {
    const RemoteBuffer remote(program_, sizeof(LVITEMA) + text_size);
    return entry_text(list_, remote, entry);
}

std::vector<std::string> Checklist::texts() const {
    const RemoteBuffer remote(program_, sizeof(LVITEMA) + text_size);
    std::vector<std::string> out;
    for (int i = 0, n = count(); i < n; ++i) {
        out.push_back(entry_text(list_, remote, i));
    }
    return out;
}

int Checklist::current() const {
    // Starting at -1 searches from before the first entry, so entry 0 can be found too.
    return static_cast<int>(list_.send(LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED));
}

Checklist::Point Checklist::check_box_point(int entry) const {
    return find_check_box(program_, list_, entry);
}

Checklist::Places Checklist::places_on_screen(int entry) const {
    const RemoteBuffer remote(program_, sizeof(RECT));
    const RECT bounds = entry_rect(remote, list_, entry, LVIR_BOUNDS);
    const RECT label = entry_rect(remote, list_, entry, LVIR_LABEL);
    // The list view answers in client coordinates; its client origin on the screen is added to
    // turn them into screen positions.
    POINT origin{0, 0};
    ClientToScreen(static_cast<HWND>(list_.handle()), &origin);
    const auto on_screen = [&](LONG left, LONG right) {
        return Rect{origin.x + left, origin.y + bounds.top, right - left,
                    bounds.bottom - bounds.top};
    };
    return {on_screen(bounds.left, label.left), on_screen(label.left, label.right)};
}

void Checklist::click_check_box(int entry) const {
    click_at(check_box_point(entry));
}

void Checklist::click_name(int entry) const {
    const RemoteBuffer remote(program_, sizeof(RECT));
    const RECT label = entry_rect(remote, list_, entry, LVIR_LABEL);
    click_at({(label.left + label.right) / 2, (label.top + label.bottom) / 2});
}

void Checklist::tick_like_a_user(int entry, TickWay way) const {
    if (way == TickWay::click_on_box) {
        click_check_box(entry);
        return;
    }
    // From the current entry (or the top when there is none) to `entry`.
    int at = current();
    // Home puts the focus on entry 0. The position is counted here instead of asked again, because
    // posted keys may not have been handled yet.
    if (at < 0) {
        list_.post_key(VK_HOME);
        at = 0;
    }
    // At most one of the two loops runs: from entry 2 to entry 5 it posts Down three times, and
    // from 5 to 2 Up three times.
    for (; at < entry; ++at) {
        list_.post_key(VK_DOWN);
    }
    for (; at > entry; --at) {
        list_.post_key(VK_UP);
    }
    // Posted last, so that it is handled after the moves and toggles the entry they lead to.
    list_.post_key(VK_SPACE);
}

} // namespace varnwick::e2e
