/*
 * Runs an owner-data list view, which knows only the number of entries and which one is current.
 * Text, ticks, search and row drawing arrive as notifications, answered here from the vector the
 * caller passes in. That vector has to keep the order it had in fill, since the index is all that
 * links a row to its entry. A changed tick does not reach the screen by itself: show_tick or
 * show_ticks has to follow.
 */
#include "app/checklist_win.h"

#include "app/control_colours_win.h"
#include "checklist/twin_folders.h"
#include "checklist/typed_search.h"
#include "core/layout.h"

#include <algorithm>

namespace varnwick::win {
namespace {

// The number of the state image sits in bits 12 to 15 of an item's state, so these are 0x1000 and
// 0x2000.
constexpr UINT unticked_image = INDEXTOSTATEIMAGEMASK(1);
constexpr UINT ticked_image = INDEXTOSTATEIMAGEMASK(2);

HWND create_list(HWND parent, HFONT font) {
    const layout::Box box = layout::checklist;
    // LVS_OWNERDATA can be given only when the list is created, not switched on later.
    // LVS_SHOWSELALWAYS keeps the current entry marked while another window has the focus.
    const HWND list = CreateWindowExA(
        0, WC_LISTVIEWA, "",
        WS_CHILD | WS_VISIBLE | WS_TABSTOP | LVS_REPORT | LVS_NOCOLUMNHEADER | LVS_SINGLESEL |
            LVS_SHOWSELALWAYS | LVS_OWNERDATA,
        box.left, box.top, box.width, box.height, parent,
        reinterpret_cast<HMENU>(static_cast<INT_PTR>(layout::id_checklist)),
        reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(parent, GWLP_HINSTANCE)), nullptr);
    // The list does not take over the font, so the caller has to keep it alive as long as the
    // list.
    SendMessageA(list, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    const DWORD extended = LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT | LVS_EX_DOUBLEBUFFER;
    SendMessageA(list, LVM_SETEXTENDEDLISTVIEWSTYLE, extended, extended);
    // The ticks are asked for with the texts; the list keeps only which entry
    // is current.
    SendMessageA(list, LVM_SETCALLBACKMASK, LVIS_STATEIMAGEMASK, 0);
    SendMessageA(list, LVM_SETBKCOLOR, 0, control_colours::field.ref());

    LVCOLUMNA column{};
    column.mask = LVCF_WIDTH;
    // A first width that leaves room for a scroll bar; fill sets the final one.
    column.cx = box.width - GetSystemMetrics(SM_CXVSCROLL);
    SendMessageA(list, LVM_INSERTCOLUMNA, 0, reinterpret_cast<LPARAM>(&column));
    return list;
}

} // namespace

// rows_ reads the list's check box images, so list_ has to stay declared before it, and
// create_list has to switch the check boxes on before it returns.
Checklist::Checklist(HWND parent, HFONT font)
    : list_(create_list(parent, font)), rows_(list_, font, control_colours::field) {}

void Checklist::fill(const std::vector<CustomTexture>& entries) {
    shown_.resize(entries.size());
    for (std::size_t k = 0; k < entries.size(); ++k) {
        // Brings the record of shown ticks level with the entries, so that show_ticks reacts only
        // to changes made after this.
        shown_[k] = entries[k].ticked;
    }
    // These are string_views, so the text they point to has to live until the next fill.
    twin_folders_ = twin_folders(entries);
    SendMessageA(list_, LVM_SETITEMCOUNT, entries.size(), 0);
    // Once the list knows whether it needs a scroll bar, the one column fills
    // the rest, so that the current entry's bar reaches the frame.
    RECT client{};
    // The client area leaves out a visible scroll bar, so its right edge is the width that is left
    // for the column.
    GetClientRect(list_, &client);
    SendMessageA(list_, LVM_SETCOLUMNWIDTH, 0, MAKELPARAM(client.right, 0));
    InvalidateRect(list_, nullptr, TRUE);
}

void Checklist::entry_display(NMLVDISPINFOA& info, const std::vector<CustomTexture>& entries) {
    LVITEMA& item = info.item;
    // An index outside the entries leaves the request as it came.
    if (item.iItem < 0 || static_cast<std::size_t>(item.iItem) >= entries.size()) {
        return;
    }
    const CustomTexture& entry = entries[static_cast<std::size_t>(item.iItem)];
    // One request may ask for the state, the text or both, so the two are checked separately. Only
    // the state image bits are replaced; the others keep their value.
    if ((item.mask & LVIF_STATE) != 0 && (item.stateMask & LVIS_STATEIMAGEMASK) != 0) {
        item.state =
            (item.state & ~LVIS_STATEIMAGEMASK) | (entry.ticked ? ticked_image : unticked_image);
    }
    if ((item.mask & LVIF_TEXT) != 0 && item.cchTextMax > 0) {
        // cchTextMax counts the closing zero too: with room for 5, "stone01" becomes "ston" and a
        // zero.
        const std::size_t size =
            std::min(entry.name.size(), static_cast<std::size_t>(item.cchTextMax) - 1);
        std::copy_n(entry.name.data(), size, item.pszText);
        item.pszText[size] = '\0';
    }
}

LRESULT Checklist::typed_entry(const NMHDR& header, const std::vector<CustomTexture>& entries,
                               const LowerCase& lower) {
    // The list may ask in wide characters though its parent is single-byte
    // (Wine does); the names are in the system code page.
    std::string typed;
    int start = 0;
    UINT flags = 0;
    // The code tells which of the two structures the header belongs to, and it has to be checked
    // before the cast.
    if (header.code == LVN_ODFINDITEMW) {
        const auto& find = reinterpret_cast<const NMLVFINDITEMW&>(header);
        start = find.iStart;
        flags = find.lvfi.flags;
        if (find.lvfi.psz != nullptr) {
            // With a length of -1 the size includes the closing zero: "abc" gives 4, so 4 bytes
            // are written and the last is cut off again. A size of 1 is an empty text and 0 a
            // failure; both leave `typed` empty.
            const int size =
                WideCharToMultiByte(CP_ACP, 0, find.lvfi.psz, -1, nullptr, 0, nullptr, nullptr);
            if (size > 1) {
                typed.resize(static_cast<std::size_t>(size));
                WideCharToMultiByte(CP_ACP, 0, find.lvfi.psz, -1, typed.data(), size, nullptr,
                                    nullptr);
                typed.resize(static_cast<std::size_t>(size) - 1);
            }
        }
    } else {
        const auto& find = reinterpret_cast<const NMLVFINDITEMA&>(header);
        start = find.iStart;
        flags = find.lvfi.flags;
        if (find.lvfi.psz != nullptr) {
            typed = find.lvfi.psz;
        }
    }
    if ((flags & (LVFI_STRING | LVFI_PARTIAL)) == 0) {
        return -1; // a search by data or by place: the entries have neither
    }
    const TypedSearch search{typed, start, (flags & LVFI_PARTIAL) != 0, (flags & LVFI_WRAP) != 0};
    return find_typed_entry(entries, search, lower);
}

void Checklist::enable(bool enabled) {
    EnableWindow(list_, enabled ? TRUE : FALSE);
    InvalidateRect(list_, nullptr, FALSE); // its rows are dimmed while disabled
}

void Checklist::show_ticks(const std::vector<CustomTexture>& entries) {
    bool changed = false;
    // Stops at the shorter of the two lists. Each difference is recorded as it is found, and the
    // list is then invalidated once, however many ticks have changed.
    for (std::size_t k = 0; k < entries.size() && k < shown_.size(); ++k) {
        if (shown_[k] != entries[k].ticked) {
            shown_[k] = entries[k].ticked;
            changed = true;
        }
    }
    if (changed) {
        InvalidateRect(list_, nullptr, FALSE);
    }
}

void Checklist::show_tick(int entry, bool ticked) {
    // Recorded here so that the next show_ticks does not redraw the whole list for this tick. A
    // negative entry becomes a huge index in the cast, so at() throws for it as for one past the
    // end.
    shown_.at(static_cast<std::size_t>(entry)) = ticked;
    // The message takes a first and a last row; giving the entry as both redraws just that one.
    SendMessageA(list_, LVM_REDRAWITEMS, static_cast<WPARAM>(entry), entry);
}

void Checklist::set_current(int entry) {
    LVITEMA item{};
    item.state = LVIS_FOCUSED | LVIS_SELECTED;
    item.stateMask = LVIS_FOCUSED | LVIS_SELECTED;
    // The message takes -1 to mean all items, so `entry` has to be a real index.
    SendMessageA(list_, LVM_SETITEMSTATE, static_cast<WPARAM>(entry),
                 reinterpret_cast<LPARAM>(&item));
    // FALSE means that a partly visible row is not enough, so the list scrolls until the whole row
    // shows.
    SendMessageA(list_, LVM_ENSUREVISIBLE, static_cast<WPARAM>(entry), FALSE);
}

std::optional<int> Checklist::toggled_entry(const NMHDR& header) const {
    int entry = -1;
    if (header.code == NM_CLICK) {
        LVHITTESTINFO hit{};
        hit.pt = reinterpret_cast<const NMITEMACTIVATE&>(header).ptAction;
        SendMessageA(list_, LVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit));
        // A click on the name only makes the entry current; it has to hit the box to count as a
        // toggle.
        if ((hit.flags & LVHT_ONITEMSTATEICON) != 0) {
            entry = hit.iItem;
        }
    } else if (header.code == LVN_KEYDOWN &&
               reinterpret_cast<const NMLVKEYDOWN&>(header).wVKey == VK_SPACE) {
        // The focused entry, which set_current keeps the same as the selected one. Without a
        // focused entry this is -1, and the result is empty.
        entry = static_cast<int>(
            SendMessageA(list_, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED));
    }
    if (entry < 0) {
        return std::nullopt;
    }
    return entry;
}

LRESULT Checklist::custom_draw(const NMLVCUSTOMDRAW& draw,
                               const std::vector<CustomTexture>& entries) {
    if (draw.nmcd.dwDrawStage == CDDS_PREPAINT) {
        rows_.begin_paint(list_);
        // Asks for a notification before each row; without this answer the list would draw the
        // rows itself.
        return CDRF_NOTIFYITEMDRAW;
    }
    const auto item = static_cast<std::size_t>(draw.nmcd.dwItemSpec);
    // The item number means something only in the stage of a single row, so any other stage, like
    // a row past the entries, is left to the list.
    if (draw.nmcd.dwDrawStage != CDDS_ITEMPREPAINT || item >= entries.size()) {
        return CDRF_DODEFAULT;
    }
    const std::string_view folder = item < twin_folders_.size() ? twin_folders_[item] : "";
    rows_.draw(draw.nmcd.hdc, draw.nmcd.rc, static_cast<int>(item), entries[item].name, folder,
               entries[item].ticked);
    // The row is complete, so the list must not draw its own version over it.
    return CDRF_SKIPDEFAULT;
}

} // namespace varnwick::win
