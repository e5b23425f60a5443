#include "win32/window_move_win.h"

namespace varnwick::win {
namespace {

// Where the pointer was when the message being handled was queued, so that
// the window lands where the button went up even when the pointer has moved
// on since.
POINT message_pointer() {
    const DWORD at = GetMessagePos();
    return {static_cast<short>(LOWORD(at)), static_cast<short>(HIWORD(at))};
}

UINT release_of(UINT press) {
    return press == WM_RBUTTONDOWN ? WM_RBUTTONUP : WM_MBUTTONUP;
}

} // namespace

void WindowMove::begin(HWND window, UINT press) {
    ReleaseCapture();
    if (press == WM_LBUTTONDOWN) {
        SendMessageA(window, WM_NCLBUTTONDOWN, HTCAPTION, 0);
        return;
    }
    RECT frame{};
    GetWindowRect(window, &frame);
    window_start_ = {frame.left, frame.top};
    pointer_start_ = message_pointer();
    release_ = release_of(press);
    SetCapture(window);
}

bool WindowMove::handle(HWND window, UINT message) {
    if (release_ == 0) {
        return false;
    }
    if (message == WM_CAPTURECHANGED) {
        release_ = 0; // taken away, by a message box for instance: the window stays
        return true;
    }
    if (message < WM_MOUSEFIRST || message > WM_MOUSELAST) {
        return false;
    }
    if (message == WM_MOUSEMOVE || message == release_) {
        follow_pointer(window);
    }
    if (message == release_) {
        release_ = 0;
        ReleaseCapture();
    }
    return true;
}

void WindowMove::follow_pointer(HWND window) const {
    const POINT at = message_pointer();
    SetWindowPos(window, nullptr, window_start_.x + at.x - pointer_start_.x,
                 window_start_.y + at.y - pointer_start_.y, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

} // namespace varnwick::win
