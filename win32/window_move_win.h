#pragma once
// Moving a window that has no title bar by a press on its background.
#include "win32/handles_win.h"

namespace varnwick::win {

// The left button hands the press to the system's own move loop, as if it
// were on the caption. That loop ends only when the left button goes up
// (under Wine, a right or middle release leaves the window glued to the
// pointer), so the right and the middle button move the window here: it holds
// the capture and follows the pointer until that same button goes up or the
// capture is lost. The window's procedure passes its mouse messages to
// `handle` first.
class WindowMove {
public:
    // `press` is the button-down message (WM_LBUTTONDOWN, WM_RBUTTONDOWN or
    // WM_MBUTTONDOWN) just received by the top-level `window`.
    void begin(HWND window, UINT press);
    // True when the message belonged to a move that this runs; the window
    // then handles it no further. Other presses and releases during the move
    // are taken too, so that no second move starts inside it.
    bool handle(HWND window, UINT message);

private:
    void follow_pointer(HWND window) const;

    UINT release_ = 0; // the button-up message that ends the move; 0 when none runs
    POINT pointer_start_{};
    POINT window_start_{};
};

} // namespace varnwick::win
