// The show hook (show_hook.h). It runs inside the program under test, on its
// user-interface thread, and only posts a message: the program's behaviour
// does not change.
#include "tests/e2e/show_hook.h"

#include <windows.h>

#include <string>

static_assert(varnwick::e2e::show_hook::shown_message == WM_APP + 1);

extern "C" __declspec(dllexport) LRESULT CALLBACK
    varnwick_e2e_show_hook(int code, WPARAM wparam, LPARAM lparam) {
    using namespace varnwick::e2e::show_hook;
    if (code == HC_ACTION) {
        const auto& call = *reinterpret_cast<const CWPSTRUCT*>(lparam);
        if (call.message == WM_WINDOWPOSCHANGED &&
            (reinterpret_cast<const WINDOWPOS*>(call.lParam)->flags & SWP_SHOWWINDOW) != 0) {
            const std::string title = recorder_title_prefix + std::to_string(GetCurrentProcessId());
            if (const HWND recorder = FindWindowA(recorder_class, title.c_str())) {
                char class_name[256] = {};
                GetClassNameA(call.hwnd, class_name, sizeof class_name);
                PostMessageA(recorder, shown_message, reinterpret_cast<WPARAM>(call.hwnd),
                             GlobalAddAtomA(class_name));
            }
        }
    }
    return CallNextHookEx(nullptr, code, wparam, lparam);
}
