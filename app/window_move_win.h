#pragma once
#include "app/win32.h"

namespace varnwick::win {

// Lets the system's own move loop carry a window without a title bar: the
// press is handed over as if it were on the caption.
inline void begin_window_move(HWND window) {
    ReleaseCapture();
    SendMessageA(window, WM_NCLBUTTONDOWN, HTCAPTION, 0);
}

} // namespace varnwick::win
