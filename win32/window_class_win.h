#pragma once
// The program's window classes: registering one, and the one window procedure
// that hands each message to the object behind the window.
#include "win32/handles_win.h"

#include <exception>

namespace varnwick::win {

// Registers one of the program's window classes. The pointer is the arrow
// unless the class sets its own (nullptr).
inline void register_window_class(HINSTANCE instance, const char* name, WNDPROC procedure,
                                  HCURSOR cursor, HICON icon = nullptr,
                                  HICON small_icon = nullptr) {
    WNDCLASSEXA window_class{};
    window_class.cbSize = sizeof(window_class);
    window_class.lpfnWndProc = procedure;
    window_class.hInstance = instance;
    window_class.hIcon = icon;
    window_class.hIconSm = small_icon;
    window_class.hCursor = cursor;
    window_class.lpszClassName = name;
    RegisterClassExA(&window_class);
}

// The common controls' classes the program's windows use: the list view, the
// bars and the standard controls.
inline void register_common_control_classes() {
    INITCOMMONCONTROLSEX controls{};
    controls.dwSize = sizeof(controls);
    controls.dwICC = ICC_LISTVIEW_CLASSES | ICC_BAR_CLASSES | ICC_STANDARD_CLASSES;
    InitCommonControlsEx(&controls);
}

inline HCURSOR arrow_pointer() {
    return LoadCursorA(nullptr, IDC_ARROW);
}

// The procedure of a class whose windows each belong to one Object, handed
// over as the creation parameter. The object is kept in the window from
// WM_NCCREATE, when it is given its handle (attach), to WM_NCDESTROY; the
// messages before and after go to the system. Every message in between goes
// to handle. Nothing may unwind into the system's code, so a fault ends here:
// an Object that can tell the user has on_fault. A fault while the window is
// being created fails its creation: no window is left half made.
template <typename Object>
LRESULT CALLBACK window_procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    Object* object = nullptr;
    if (message == WM_NCCREATE) {
        object = static_cast<Object*>(reinterpret_cast<CREATESTRUCTA*>(lparam)->lpCreateParams);
        SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(object));
        object->attach(window);
    } else {
        object = reinterpret_cast<Object*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    }
    if (object == nullptr) {
        return DefWindowProcA(window, message, wparam, lparam);
    }
    if (message == WM_NCDESTROY) {
        SetWindowLongPtrA(window, GWLP_USERDATA, 0);
    }
    try {
        return object->handle(message, wparam, lparam);
    } catch (const std::exception& fault) {
        if constexpr (requires { object->on_fault(fault.what()); }) {
            object->on_fault(fault.what());
        }
    } catch (...) {
        if constexpr (requires { object->on_fault("unknown fault"); }) {
            object->on_fault("unknown fault");
        }
    }
    return message == WM_CREATE ? -1 : 0;
}

} // namespace varnwick::win
