#pragma once
// A transparent hot spot over a mark of the background picture. It paints
// nothing; a click (press and release inside it) is sent to the parent as
// WM_COMMAND with BN_CLICKED and the spot's ID.
#include "core/layout.h"
#include "win32/handles_win.h"

namespace varnwick::win {

void register_spot_class(HINSTANCE instance);
HWND create_spot(HWND parent, int id, layout::Box box);

} // namespace varnwick::win
