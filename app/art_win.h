#pragma once
// The two background pictures, drawn once at start so that the program needs
// no file besides itself.
#include "app/canvas_win.h"

#include <string_view>

namespace varnwick::win {

// 331 x 369: title, help mark, close cross, preset label, plus and minus,
// the sunken frame behind the checklist and the bar's groove.
void draw_main_picture(Canvas& canvas);

// 738 x 47: the program's icon and the line asking the user to stand by, or
// `line` instead of it when that is not empty.
void draw_progress_picture(Canvas& canvas, HICON icon, std::string_view line);

} // namespace varnwick::win
