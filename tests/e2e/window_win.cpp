#include "tests/e2e/window.h"

#include <windows.h>

namespace varnwick::e2e {

namespace {
HWND hwnd(void* handle) {
    return static_cast<HWND>(handle);
}

// How long a message sent to the program may wait for its answer: far longer
// than any stretch in which the program does not look at its queue, also on
// a loaded machine (the system's own "hung" test gives up after 5 s), yet a
// bound for a program that no longer answers at all.
constexpr UINT answer_bound_ms = 30000;
} // namespace

bool Window::exists() const {
    return IsWindow(hwnd(handle_)) != FALSE;
}
bool Window::visible() const {
    return IsWindowVisible(hwnd(handle_)) != FALSE;
}
bool Window::enabled() const {
    return IsWindowEnabled(hwnd(handle_)) != FALSE;
}

std::string Window::text() const {
    // WM_GETTEXT is marshalled across processes; the bound keeps a hung
    // program from hanging the test.
    char buffer[2048] = {};
    DWORD_PTR length = 0;
    if (!SendMessageTimeoutA(hwnd(handle_), WM_GETTEXT, sizeof buffer,
                             reinterpret_cast<LPARAM>(buffer), SMTO_NORMAL, answer_bound_ms,
                             &length)) {
        return {};
    }
    return std::string(buffer, length);
}

std::string Window::caption_now() const {
    // For a window of another process, the system reads the caption it keeps
    // and sends nothing.
    char buffer[2048] = {};
    const int length = GetWindowTextA(hwnd(handle_), buffer, sizeof buffer);
    return std::string(buffer, static_cast<std::size_t>(length > 0 ? length : 0));
}

std::string Window::class_name() const {
    char buffer[256] = {};
    const int length = GetClassNameA(hwnd(handle_), buffer, sizeof buffer);
    return std::string(buffer, static_cast<std::size_t>(length > 0 ? length : 0));
}

Rect Window::screen_rect() const {
    RECT r{};
    GetWindowRect(hwnd(handle_), &r);
    return {r.left, r.top, r.right - r.left, r.bottom - r.top};
}

bool Window::is_bare_popup() const {
    const auto style = static_cast<DWORD>(GetWindowLongA(hwnd(handle_), GWL_STYLE));
    return (style & (WS_POPUP | WS_CAPTION | WS_THICKFRAME | WS_BORDER)) == WS_POPUP;
}

bool Window::has_taskbar_entry() const {
    const auto ex_style = static_cast<DWORD>(GetWindowLongA(hwnd(handle_), GWL_EXSTYLE));
    return (ex_style & WS_EX_APPWINDOW) != 0 && (ex_style & WS_EX_TOOLWINDOW) == 0;
}

bool Window::is_tool_window() const {
    const auto ex_style = static_cast<DWORD>(GetWindowLongA(hwnd(handle_), GWL_EXSTYLE));
    return (ex_style & WS_EX_TOOLWINDOW) != 0 && (ex_style & WS_EX_APPWINDOW) == 0;
}

Window Window::child(int control_id) const {
    return Window(GetDlgItem(hwnd(handle_), control_id));
}

Window Window::owner() const {
    return Window(GetWindow(hwnd(handle_), GW_OWNER));
}

std::intptr_t Window::send(unsigned message, std::uintptr_t wparam, std::intptr_t lparam) const {
    DWORD_PTR result = 0;
    SendMessageTimeoutA(hwnd(handle_), message, wparam, lparam, SMTO_NORMAL, answer_bound_ms,
                        &result);
    return static_cast<std::intptr_t>(result);
}

std::optional<std::intptr_t> Window::ask(unsigned message, std::uintptr_t wparam,
                                         std::intptr_t lparam) const {
    DWORD_PTR result = 0;
    if (SendMessageTimeoutA(hwnd(handle_), message, wparam, lparam, SMTO_NORMAL, answer_bound_ms,
                            &result) == 0) {
        return std::nullopt;
    }
    return static_cast<std::intptr_t>(result);
}

void Window::post(unsigned message, std::uintptr_t wparam, std::intptr_t lparam) const {
    PostMessageA(hwnd(handle_), message, wparam, lparam);
}

void Window::post_click(int x, int y) const {
    const LPARAM at = MAKELPARAM(x, y);
    post(WM_LBUTTONDOWN, MK_LBUTTON, at);
    post(WM_LBUTTONUP, 0, at);
}

void Window::post_key(unsigned virtual_key) const {
    const UINT scan = MapVirtualKeyA(virtual_key, MAPVK_VK_TO_VSC);
    post(WM_KEYDOWN, virtual_key, static_cast<LPARAM>(1 | (scan << 16)));
    post(WM_KEYUP, virtual_key, static_cast<LPARAM>(1 | (scan << 16) | (3u << 30)));
}

Size screen_size() {
    return {GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
}

} // namespace varnwick::e2e
