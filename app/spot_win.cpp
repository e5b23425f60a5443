#include "app/spot_win.h"

#include "win32/window_class_win.h"

namespace varnwick::win {
namespace {

// GWLP_USERDATA holds 1 between a press inside the spot and its release.
void set_pressed(HWND spot, bool pressed) {
    SetWindowLongPtrA(spot, GWLP_USERDATA, pressed ? 1 : 0);
}

bool pressed(HWND spot) {
    return GetWindowLongPtrA(spot, GWLP_USERDATA) != 0;
}

bool inside(HWND spot, LPARAM lparam) {
    RECT area{};
    GetClientRect(spot, &area);
    const POINT at{static_cast<short>(LOWORD(lparam)), static_cast<short>(HIWORD(lparam))};
    return PtInRect(&area, at) != FALSE;
}

void on_release(HWND spot, LPARAM lparam) {
    const bool was_pressed = pressed(spot);
    set_pressed(spot, false);
    if (GetCapture() == spot) {
        ReleaseCapture();
    }
    if (was_pressed && inside(spot, lparam)) {
        const int id = GetDlgCtrlID(spot);
        SendMessageA(GetParent(spot), WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                     reinterpret_cast<LPARAM>(spot));
    }
}

LRESULT CALLBACK spot_procedure(HWND spot, UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
    case WM_ERASEBKGND:
        return 1;
    case WM_PAINT: {
        const PaintScope paint(spot);
        return 0;
    }
    case WM_LBUTTONDOWN:
        set_pressed(spot, true);
        SetCapture(spot);
        return 0;
    case WM_LBUTTONUP:
        on_release(spot, lparam);
        return 0;
    case WM_CAPTURECHANGED:
        if (reinterpret_cast<HWND>(lparam) != spot) {
            set_pressed(spot, false);
        }
        return 0;
    case WM_SETCURSOR:
        // The parent decides first (the hourglass while busy); the help spot,
        // which does nothing on a click, keeps the arrow.
        if (DefWindowProcA(spot, message, wparam, lparam) == FALSE) {
            const bool clickable = GetDlgCtrlID(spot) != layout::id_help_spot;
            SetCursor(LoadCursorA(nullptr, clickable ? IDC_HAND : IDC_ARROW));
        }
        return TRUE;
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
        // A press on a spot never moves the window.
        return 0;
    default:
        return DefWindowProcA(spot, message, wparam, lparam);
    }
}

} // namespace

void register_spot_class(HINSTANCE instance) {
    // No class pointer: each spot sets its own.
    register_window_class(instance, layout::spot_class_name, spot_procedure, nullptr);
}

HWND create_spot(HWND parent, int id, layout::Box box) {
    return CreateWindowExA(
        0, layout::spot_class_name, "", WS_CHILD | WS_VISIBLE, box.left, box.top, box.width,
        box.height, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
        reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(parent, GWLP_HINSTANCE)), nullptr);
}

} // namespace varnwick::win
