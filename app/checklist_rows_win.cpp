/*
 * Draws a list row straight into the list's DC: the check box, the bar behind the name, the name
 * and the folder. The constructor copies the two box images into one picture. begin_paint then
 * reads what the rows of a paint share, and draw works from those values without sending the list
 * a message. So begin_paint has to run before the first draw of each paint, or rows appear in the
 * state of the paint before.
 */
#include "app/checklist_rows_win.h"

#include "app/control_colours_win.h"

#include <string>

namespace varnwick::win {
namespace {

constexpr Color list_text_busy{128, 136, 150};
constexpr Color current_background_busy{52, 62, 72};
constexpr Color current_text{255, 255, 255};
constexpr Color folder_text{150, 160, 176};
constexpr Color folder_text_current{205, 214, 226};

// The space between the start of the name's bar and the name, as the list
// leaves it.
constexpr int name_indent = 5;
// Between a twin's name and its folder.
constexpr int folder_gap = 8;

// The image list stays the list's own; it is only borrowed here and must not be destroyed.
HIMAGELIST box_images(HWND list) {
    return reinterpret_cast<HIMAGELIST>(SendMessageA(list, LVM_GETIMAGELIST, LVSIL_STATE, 0));
}

SIZE box_size(HWND list) {
    int width = 0;
    int height = 0;
    ImageList_GetIconSize(box_images(list), &width, &height);
    return {width, height};
}

void fill(HDC dc, const RECT& rect, Color color) {
    SetBkColor(dc, color.ref());
    // With ETO_OPAQUE and no text this fills the rectangle in the background colour, with no brush
    // to create and free.
    ExtTextOutA(dc, 0, 0, ETO_OPAQUE, &rect, nullptr, 0, nullptr);
}

} // namespace

// box_ has to stay declared before boxes_, whose size is worked out from it. Boxes of 16 x 16 give
// a picture of 32 x 16, with the ticked one starting at 16.
ChecklistRows::ChecklistRows(HWND list, HFONT font, Color background)
    : box_(box_size(list)), boxes_(2 * box_.cx, box_.cy), font_(font), background_(background) {
    boxes_.fill({0, 0, boxes_.width(), boxes_.height()}, background_);
    // State image 1 is the empty box, 2 the ticked one.
    for (int k = 0; k < 2; ++k) {
        ImageList_Draw(box_images(list), k, boxes_.dc(), k * box_.cx, 0, ILD_NORMAL);
    }
}

void ChecklistRows::begin_paint(HWND list) {
    // The search starts before the first row. It gives -1 when nothing is selected, which matches
    // no row.
    current_ = static_cast<int>(
        SendMessageA(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
    enabled_ = IsWindowEnabled(list) != FALSE;
    // Every row has the same parts; the box stands in front of the place of
    // the (absent) icon.
    RECT bounds{LVIR_BOUNDS, 0, 0, 0};
    // LVM_GETITEMRECT reads the wanted part from `left` and then overwrites the rectangle, so each
    // one has to start with its code. Row 0 stands for all rows; an empty list has none to draw.
    RECT icon{LVIR_ICON, 0, 0, 0};
    RECT label{LVIR_LABEL, 0, 0, 0};
    for (RECT* part : {&bounds, &icon, &label}) {
        SendMessageA(list, LVM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(part));
    }
    // Kept relative to the row, so that draw can add the left edge of any row. With the row at 0,
    // the icon at 20 and a box 16 wide, the box starts at 4.
    box_left_ = icon.left - bounds.left - box_.cx;
    label_left_ = label.left - bounds.left;
}

void ChecklistRows::draw(HDC dc, const RECT& bounds, int item, std::string_view name,
                         std::string_view folder, bool ticked) const {
    const RECT label{bounds.left + label_left_, bounds.top, bounds.right, bounds.bottom};
    // This fill and the one of `label` together cover the whole row, so nothing of an earlier
    // paint shows through.
    fill(dc, {bounds.left, bounds.top, label.left, bounds.bottom}, background_);
    boxes_.copy_to(dc, bounds.left + box_left_, bounds.top, box_.cx, box_.cy, ticked ? box_.cx : 0,
                   0);

    const bool current = item == current_;
    const Color bar = !current   ? background_
                      : enabled_ ? control_colours::current
                                 : current_background_busy;
    fill(dc, label, bar);
    const Color text = current ? current_text : enabled_ ? control_colours::text : list_text_busy;
    const Selected selected(dc, font_);
    SetTextColor(dc, text.ref());
    SetBkMode(dc, TRANSPARENT);
    RECT name_area = label;
    name_area.left += name_indent;
    DrawTextA(dc, name.data(), static_cast<int>(name.size()), &name_area,
              DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
    if (folder.empty()) {
        return;
    }
    SIZE name_size{};
    GetTextExtentPoint32A(dc, name.data(), static_cast<int>(name.size()), &name_size);
    RECT folder_area = name_area;
    // With a name area from 25 to 300, a name 200 wide puts the folder at 233; one 270 wide would
    // put it at 303, so the folder is left out.
    folder_area.left += name_size.cx + folder_gap;
    if (folder_area.left >= folder_area.right) {
        return;
    }
    std::string shown(1, '(');
    shown.append(folder).push_back(')');
    // Busy counts before current here, while the current row's name stays white even when busy.
    SetTextColor(dc, (!enabled_ ? list_text_busy
                      : current ? folder_text_current
                                : folder_text)
                         .ref());
    DrawTextA(dc, shown.data(), static_cast<int>(shown.size()), &folder_area,
              DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
}

} // namespace varnwick::win
