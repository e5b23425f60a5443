#include "app/selector_win.h"

#include "app/control_colours_win.h"
#include "core/layout.h"

namespace varnwick::win {
namespace {

constexpr int list_item_height = 18;
constexpr int text_indent = 5;
constexpr COLORREF field_background = control_colours::field.ref();
constexpr COLORREF chosen_background = control_colours::current.ref();
constexpr COLORREF text_colour = control_colours::text.ref();
constexpr COLORREF disabled_text_colour = RGB(110, 118, 130);

} // namespace

HWND create_selector(HWND parent, HFONT font) {
    const layout::Box box = layout::preset_selector;
    constexpr int dropped_height = 200;
    const HWND selector = CreateWindowExA(
        0, WC_COMBOBOXA, "",
        WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED |
            CBS_HASSTRINGS,
        box.left, box.top, box.width, dropped_height, parent,
        reinterpret_cast<HMENU>(static_cast<INT_PTR>(layout::id_preset_selector)),
        reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(parent, GWLP_HINSTANCE)), nullptr);
    SendMessageA(selector, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    // The closed box is as tall as the layout says. How much the system adds
    // to the field's height for its edges differs between systems (Wine adds
    // two pixels to the height it is given, beyond what it reports back), so
    // the height is set, the box measured, and the height set again less
    // what the box came out too tall.
    const auto closed_height = [selector] {
        RECT closed{};
        GetWindowRect(selector, &closed);
        return static_cast<int>(closed.bottom - closed.top);
    };
    auto field = static_cast<int>(SendMessageA(selector, CB_GETITEMHEIGHT, WPARAM(-1), 0));
    for (int attempt = 0; attempt < 3 && closed_height() != box.height; ++attempt) {
        field -= closed_height() - box.height;
        SendMessageA(selector, CB_SETITEMHEIGHT, WPARAM(-1), field);
    }
    return selector;
}

void fill_selector(HWND selector, const std::vector<std::string>& names) {
    for (const auto& name : names) {
        SendMessageA(selector, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
    }
}

int chosen_entry(HWND selector) {
    const auto chosen = SendMessageA(selector, CB_GETCURSEL, 0, 0);
    return chosen == CB_ERR ? -1 : static_cast<int>(chosen);
}

void measure_selector_item(MEASUREITEMSTRUCT& item) {
    if (item.itemID != static_cast<UINT>(-1)) {
        item.itemHeight = list_item_height;
    }
}

HBRUSH selector_background(HDC dc) {
    static const Brush background(CreateSolidBrush(field_background));
    SetBkColor(dc, field_background);
    SetTextColor(dc, disabled_text_colour);
    return background.get();
}

void draw_selector_item(const DRAWITEMSTRUCT& item, const std::vector<std::string>& names) {
    const bool in_field = (item.itemState & ODS_COMBOBOXEDIT) != 0;
    const bool chosen = !in_field && (item.itemState & ODS_SELECTED) != 0;
    const Brush background(CreateSolidBrush(chosen ? chosen_background : field_background));
    FillRect(item.hDC, &item.rcItem, background.get());
    if (item.itemID >= names.size()) {
        return; // the empty field before anything is picked
    }
    const std::string& name = names[item.itemID];
    SetBkMode(item.hDC, TRANSPARENT);
    SetTextColor(item.hDC,
                 (item.itemState & ODS_DISABLED) != 0 ? disabled_text_colour : text_colour);
    RECT area = item.rcItem;
    area.left += text_indent;
    DrawTextA(item.hDC, name.c_str(), static_cast<int>(name.size()), &area,
              DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
}

} // namespace varnwick::win
