#pragma once
// The checklist's rows, drawn by the program instead of by the list. Under
// Wine the list's own drawing of a row with a check box costs about five
// times as much as this, most of it the box, and a paint of the whole list
// took 10 to 20 ms, far more under load, in one stretch without a look at
// the message queue (a busy state's start and end each paint it). The boxes
// are the list's own check box images, drawn once into a picture, so they
// look as the list draws them.
#include "app/canvas_win.h"
#include "win32/handles_win.h"

#include <string_view>

namespace varnwick::win {

// What one row shows.
struct ChecklistRow {
    std::string_view name;
    bool ticked;
    bool current;
    bool enabled; // the list, not the row: dimmed while busy
};

class ChecklistRows {
public:
    // For `list`, a list view that already has its check boxes, showing its
    // names in `font` on `background`.
    ChecklistRows(HWND list, HFONT font, Color background);

    // Draws item `item` of `list` onto `dc`, the list's drawing surface.
    void draw(HWND list, HDC dc, int item, const ChecklistRow& row) const;

private:
    SIZE box_;
    Canvas boxes_; // unticked, then ticked, side by side
    HFONT font_;
    Color background_;
};

} // namespace varnwick::win
