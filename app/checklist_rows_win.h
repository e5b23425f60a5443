#pragma once
// The checklist's rows, drawn by the program instead of by the list. Under
// Wine the list's own drawing of its rows with their check boxes took about
// 10 ms of each paint of the list, most of it the boxes, and this takes about
// 3: a busy state's start and end each paint the whole list, in one stretch
// without a look at the message queue. The boxes are the list's own check
// box images, drawn once into a picture, so they look as the list draws them.
#include "app/canvas_win.h"
#include "win32/handles_win.h"

#include <string_view>

namespace varnwick::win {

class ChecklistRows {
public:
    // For `list`, a list view that already has its check boxes, showing its
    // names in `font` on `background`.
    ChecklistRows(HWND list, HFONT font, Color background);

    // Reads what all rows of one paint of `list` share, once at its start:
    // a message to the list per row costs more under Wine than the row's
    // drawing.
    void begin_paint(HWND list);
    // Draws item `item`, within `bounds` of `dc`, the list's drawing surface:
    // its box, its name and, when not empty, its folder in a paler colour
    // after the name, where the name leaves room (the name is never cut for it).
    void draw(HDC dc, const RECT& bounds, int item, std::string_view name, std::string_view folder,
              bool ticked) const;

private:
    SIZE box_;
    Canvas boxes_; // unticked, then ticked, side by side
    HFONT font_;
    Color background_;
    // Of the current paint.
    int current_ = -1;
    bool enabled_ = true; // dimmed while busy
    int box_left_ = 0;    // from the row's left
    int label_left_ = 0;
};

} // namespace varnwick::win
