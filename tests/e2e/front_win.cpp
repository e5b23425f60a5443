#include "tests/e2e/front.h"

#include <windows.h>

namespace varnwick::e2e {
namespace {

constexpr const char* other_class = "VarnwickTestOtherProgram";

// Handles what the system sends the test's window meanwhile: the change of
// the front is told to every thread that has a window, and waits for it.
void pump() {
    MSG message{};
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
}

// Asks again now and then, as a player clicks again: the X server's focus
// events of the window made just before can arrive after the first request
// and give the front back to that window (seen about once in 36 runs on a
// loaded machine).
bool foreground_becomes(HWND window, Millis bound) {
    int polls = 0;
    return poll_until(
        [&] {
            if (polls++ % 40 == 0) {
                SetForegroundWindow(window);
            }
            pump();
            return GetForegroundWindow() == window;
        },
        bound, 5ms);
}

class OtherProgramWindow {
public:
    OtherProgramWindow() {
        WNDCLASSA window_class{};
        window_class.lpfnWndProc = DefWindowProcA;
        window_class.hInstance = GetModuleHandleA(nullptr);
        window_class.lpszClassName = other_class;
        RegisterClassA(&window_class); // fails harmlessly when it is already registered
        window_ = CreateWindowExA(0, other_class, "another program", WS_POPUP | WS_VISIBLE, 0, 0,
                                  40, 40, nullptr, nullptr, window_class.hInstance, nullptr);
    }
    ~OtherProgramWindow() {
        if (window_ != nullptr) {
            DestroyWindow(window_);
            pump();
        }
    }
    OtherProgramWindow(const OtherProgramWindow&) = delete;
    OtherProgramWindow& operator=(const OtherProgramWindow&) = delete;
    HWND get() const { return window_; }

private:
    HWND window_ = nullptr;
};

} // namespace

bool come_back_to_front(const Window& main, Millis bound) {
    const HWND program = static_cast<HWND>(main.handle());
    const OtherProgramWindow other;
    if (other.get() == nullptr || !foreground_becomes(other.get(), bound)) {
        return false;
    }
    return foreground_becomes(program, bound);
}

} // namespace varnwick::e2e
