#include "app/checklist_win.h"

#include "core/layout.h"

#include <algorithm>
#include <utility>

namespace varnwick::win {
namespace {

constexpr UINT unticked_image = INDEXTOSTATEIMAGEMASK(1);
constexpr UINT ticked_image = INDEXTOSTATEIMAGEMASK(2);

int state_image(UINT state) {
    return static_cast<int>((state & LVIS_STATEIMAGEMASK) >> 12);
}

constexpr COLORREF list_background = RGB(27, 30, 37);
constexpr COLORREF list_text = RGB(222, 226, 233);
constexpr COLORREF list_text_busy = RGB(128, 136, 150);
constexpr COLORREF current_background = RGB(46, 112, 130);
constexpr COLORREF current_background_busy = RGB(52, 62, 72);
constexpr COLORREF current_text = RGB(255, 255, 255);

} // namespace

Checklist::Checklist(HWND parent, HFONT font) {
    const layout::Box box = layout::checklist;
    list_ = CreateWindowExA(0, WC_LISTVIEWA, "",
                            WS_CHILD | WS_VISIBLE | WS_TABSTOP | LVS_REPORT | LVS_NOCOLUMNHEADER |
                                LVS_SINGLESEL | LVS_SHOWSELALWAYS,
                            box.left, box.top, box.width, box.height, parent,
                            reinterpret_cast<HMENU>(static_cast<INT_PTR>(layout::id_checklist)),
                            reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(parent, GWLP_HINSTANCE)),
                            nullptr);
    SendMessageA(list_, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    const DWORD extended = LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT | LVS_EX_DOUBLEBUFFER;
    SendMessageA(list_, LVM_SETEXTENDEDLISTVIEWSTYLE, extended, extended);
    SendMessageA(list_, LVM_SETBKCOLOR, 0, list_background);
    SendMessageA(list_, LVM_SETTEXTBKCOLOR, 0, list_background);
    SendMessageA(list_, LVM_SETTEXTCOLOR, 0, list_text);

    LVCOLUMNA column{};
    column.mask = LVCF_WIDTH;
    column.cx = box.width - GetSystemMetrics(SM_CXVSCROLL);
    SendMessageA(list_, LVM_INSERTCOLUMNA, 0, reinterpret_cast<LPARAM>(&column));
}

void Checklist::fill(const std::vector<CustomTexture>& entries) {
    const bool was_setting = std::exchange(setting_ticks_, true);
    SendMessageA(list_, WM_SETREDRAW, FALSE, 0);
    SendMessageA(list_, LVM_DELETEALLITEMS, 0, 0);
    SendMessageA(list_, LVM_SETITEMCOUNT, entries.size(), 0);
    for (std::size_t k = 0; k < entries.size(); ++k) {
        LVITEMA item{};
        item.mask = LVIF_TEXT | LVIF_STATE;
        item.iItem = static_cast<int>(k);
        item.pszText = LPSTR_TEXTCALLBACKA;
        item.state = entries[k].ticked ? ticked_image : unticked_image;
        item.stateMask = LVIS_STATEIMAGEMASK;
        SendMessageA(list_, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item));
    }
    SendMessageA(list_, WM_SETREDRAW, TRUE, 0);
    // Once the list knows whether it needs a scroll bar, the one column fills
    // the rest, so that the current entry's bar reaches the frame.
    RECT client{};
    GetClientRect(list_, &client);
    SendMessageA(list_, LVM_SETCOLUMNWIDTH, 0, MAKELPARAM(client.right, 0));
    InvalidateRect(list_, nullptr, TRUE);
    setting_ticks_ = was_setting;
}

void Checklist::entry_text(NMLVDISPINFOA& info, const std::vector<CustomTexture>& entries) {
    LVITEMA& item = info.item;
    if ((item.mask & LVIF_TEXT) == 0 || item.iItem < 0 ||
        static_cast<std::size_t>(item.iItem) >= entries.size() || item.cchTextMax <= 0) {
        return;
    }
    const std::string& name = entries[static_cast<std::size_t>(item.iItem)].name;
    const std::size_t size = std::min(name.size(), static_cast<std::size_t>(item.cchTextMax) - 1);
    std::copy_n(name.data(), size, item.pszText);
    item.pszText[size] = '\0';
}

void Checklist::enable(bool enabled) {
    EnableWindow(list_, enabled ? TRUE : FALSE);
    SendMessageA(list_, LVM_SETTEXTCOLOR, 0, enabled ? list_text : list_text_busy);
    InvalidateRect(list_, nullptr, FALSE);
}

bool Checklist::ticked(int entry) const {
    const auto state = static_cast<UINT>(
        SendMessageA(list_, LVM_GETITEMSTATE, static_cast<WPARAM>(entry), LVIS_STATEIMAGEMASK));
    return state_image(state) == 2;
}

void Checklist::set_tick(int entry, bool tick) {
    LVITEMA item{};
    item.state = tick ? ticked_image : unticked_image;
    item.stateMask = LVIS_STATEIMAGEMASK;
    SendMessageA(list_, LVM_SETITEMSTATE, static_cast<WPARAM>(entry),
                 reinterpret_cast<LPARAM>(&item));
}

void Checklist::show_ticks(const std::vector<CustomTexture>& entries,
                           const std::function<void()>& between) {
    std::vector<int> changed;
    for (std::size_t k = 0; k < entries.size(); ++k) {
        const int entry = static_cast<int>(k);
        if (ticked(entry) != entries[k].ticked) {
            changed.push_back(entry);
        }
    }
    if (changed.empty()) {
        return;
    }
    // Each tick on its own would invalidate its entry, a round trip to the
    // window server under Wine: thousands of them after a pack-wide scan. With
    // redrawing off the list only records them and is repainted once.
    const bool was_setting = std::exchange(setting_ticks_, true);
    SendMessageA(list_, WM_SETREDRAW, FALSE, 0);
    constexpr std::size_t ticks_between = 64;
    for (std::size_t k = 0; k < changed.size(); ++k) {
        if (k % ticks_between == ticks_between - 1) {
            between();
        }
        const int entry = changed[k];
        set_tick(entry, entries[static_cast<std::size_t>(entry)].ticked);
    }
    SendMessageA(list_, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(list_, nullptr, FALSE);
    setting_ticks_ = was_setting;
}

void Checklist::set_current(int entry) {
    const bool was_setting = std::exchange(setting_ticks_, true);
    LVITEMA item{};
    item.state = LVIS_FOCUSED | LVIS_SELECTED;
    item.stateMask = LVIS_FOCUSED | LVIS_SELECTED;
    SendMessageA(list_, LVM_SETITEMSTATE, static_cast<WPARAM>(entry),
                 reinterpret_cast<LPARAM>(&item));
    SendMessageA(list_, LVM_ENSUREVISIBLE, static_cast<WPARAM>(entry), FALSE);
    setting_ticks_ = was_setting;
}

std::optional<TickChange> Checklist::user_tick_change(const NMLISTVIEW& change) const {
    if (setting_ticks_ || change.iItem < 0 || (change.uChanged & LVIF_STATE) == 0) {
        return std::nullopt;
    }
    const int before = state_image(change.uOldState);
    const int after = state_image(change.uNewState);
    // Image 0 is an item that has no check box yet: not a tick of the user.
    if (before == after || before == 0 || after == 0) {
        return std::nullopt;
    }
    return TickChange{change.iItem, after == 2};
}

LRESULT Checklist::custom_draw(NMLVCUSTOMDRAW& draw) const {
    if (draw.nmcd.dwDrawStage == CDDS_PREPAINT) {
        return CDRF_NOTIFYITEMDRAW;
    }
    if (draw.nmcd.dwDrawStage == CDDS_ITEMPREPAINT) {
        const auto entry = static_cast<WPARAM>(draw.nmcd.dwItemSpec);
        const auto state = SendMessageA(list_, LVM_GETITEMSTATE, entry, LVIS_SELECTED);
        if ((state & LVIS_SELECTED) != 0) {
            // The list's own highlight would be the system's; this one matches the art.
            draw.nmcd.uItemState &= ~static_cast<UINT>(CDIS_SELECTED | CDIS_FOCUS);
            draw.clrText = current_text;
            draw.clrTextBk =
                IsWindowEnabled(list_) != FALSE ? current_background : current_background_busy;
        }
    }
    return CDRF_DODEFAULT;
}

} // namespace varnwick::win
