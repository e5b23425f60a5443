#include "app/checklist_rows_win.h"

namespace varnwick::win {
namespace {

constexpr Color list_text{222, 226, 233};
constexpr Color list_text_busy{128, 136, 150};
constexpr Color current_background{46, 112, 130};
constexpr Color current_background_busy{52, 62, 72};
constexpr Color current_text{255, 255, 255};

// The space between the start of the name's bar and the name, as the list
// leaves it.
constexpr int name_indent = 5;

SIZE box_size(HWND list) {
    SIZE size{13, 13};
    int width = 0;
    int height = 0;
    const auto boxes =
        reinterpret_cast<HIMAGELIST>(SendMessageA(list, LVM_GETIMAGELIST, LVSIL_STATE, 0));
    if (boxes != nullptr && ImageList_GetIconSize(boxes, &width, &height) != FALSE) {
        size = {width, height};
    }
    return size;
}

RECT item_rect(HWND list, int item, int part) {
    RECT rect{};
    rect.left = part;
    SendMessageA(list, LVM_GETITEMRECT, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&rect));
    return rect;
}

void fill(HDC dc, const RECT& rect, Color color) {
    SetBkColor(dc, color.ref());
    ExtTextOutA(dc, 0, 0, ETO_OPAQUE, &rect, nullptr, 0, nullptr);
}

} // namespace

ChecklistRows::ChecklistRows(HWND list, HFONT font, Color background)
    : box_(box_size(list)), boxes_(2 * box_.cx, box_.cy), font_(font), background_(background) {
    boxes_.fill({0, 0, boxes_.width(), boxes_.height()}, background_);
    const auto images =
        reinterpret_cast<HIMAGELIST>(SendMessageA(list, LVM_GETIMAGELIST, LVSIL_STATE, 0));
    // State image 1 is the empty box, 2 the ticked one.
    for (int k = 0; k < 2; ++k) {
        ImageList_Draw(images, k, boxes_.dc(), k * box_.cx, 0, ILD_NORMAL);
    }
}

void ChecklistRows::draw(HWND list, HDC dc, int item, const ChecklistRow& row) const {
    const RECT bounds = item_rect(list, item, LVIR_BOUNDS);
    const RECT label = item_rect(list, item, LVIR_LABEL);
    // The box stands at the top of the row, in front of the place of the
    // (absent) icon.
    const RECT icon = item_rect(list, item, LVIR_ICON);

    fill(dc, {bounds.left, bounds.top, label.left, bounds.bottom}, background_);
    boxes_.copy_to(dc, icon.left - box_.cx, bounds.top, box_.cx, box_.cy, row.ticked ? box_.cx : 0,
                   0);

    const Color bar = !row.current  ? background_
                      : row.enabled ? current_background
                                    : current_background_busy;
    fill(dc, label, bar);
    const Color text = row.current ? current_text : row.enabled ? list_text : list_text_busy;
    const Selected selected(dc, font_);
    SetTextColor(dc, text.ref());
    SetBkMode(dc, TRANSPARENT);
    RECT name_area = label;
    name_area.left += name_indent;
    DrawTextA(dc, row.name.data(), static_cast<int>(row.name.size()), &name_area,
              DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
}

} // namespace varnwick::win
