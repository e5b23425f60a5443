#include "app/window_host_win.h"

#include "presets/messages.h"

namespace varnwick::win {
namespace {

// Each queue call is a round trip to the window server (tens of microseconds
// under Wine) while the clock costs nearly nothing, so the queue is looked at
// only this often however many records an operation walks.
constexpr DWORD pump_interval_ms = 15;

// All waiting messages.
void pump_waiting_messages() {
    MSG message{};
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) {
            // Kept for the main loop, which ends the program once the operation is over.
            PostQuitMessage(static_cast<int>(message.wParam));
            return;
        }
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
}

} // namespace

WindowHost::WindowHost(HWND main, const State& state, Checklist& checklist, HWND selector,
                       Bar& main_bar, ProgressWindow& progress)
    : main_(main), state_(state), checklist_(checklist), selector_(selector), main_bar_(main_bar),
      progress_(progress) {}

void WindowHost::forM_working(std::int16_t Workbyte) {
    const bool busy = Workbyte != 0;
    checklist_.enable(!busy);
    EnableWindow(selector_, busy ? FALSE : TRUE);
    show_wait_pointer(busy);
}

void WindowHost::show_wait_pointer(bool wait) {
    wait_pointer_ = wait;
    POINT at{};
    GetCursorPos(&at);
    const HWND under = WindowFromPoint(at);
    if (under == main_ || IsChild(main_, under)) {
        SetCursor(LoadCursorA(nullptr, wait ? IDC_WAIT : IDC_ARROW));
    }
}

void WindowHost::yield() {
    const DWORD now = GetTickCount();
    if (now - last_pump_ < pump_interval_ms) {
        return;
    }
    last_pump_ = now;
    pump_waiting_messages();
}

bool WindowHost::main_window_visible() const {
    return IsWindowVisible(main_) != FALSE;
}

int WindowHost::bar_width(ProgressBar which) const {
    return which == ProgressBar::main_bar ? main_bar_.width() : progress_.bar_width();
}

void WindowHost::set_bar_width(ProgressBar which, int width) {
    if (which == ProgressBar::main_bar) {
        main_bar_.set_width(width);
    } else {
        progress_.set_bar_width(width);
    }
}

void WindowHost::set_current_entry(int index) {
    checklist_.set_current(index);
}

void WindowHost::redraw_checklist() {
    // Only what changed is invalidated, and painted from the event loop: an
    // operation ends right after this, and painting the list here (10 to
    // 20 ms under Wine, more under load) would add to the walk's last stretch
    // without a look at the queue.
    checklist_.show_ticks(state_.custom_dds);
}

void WindowHost::show_progress_window() {
    progress_.show();
}

void WindowHost::message_box(const MessageText& message, MessageIcon icon) {
    const UINT kind = icon == MessageIcon::information ? MB_ICONINFORMATION : MB_ICONSTOP;
    MessageBoxA(main_, message.text.c_str(), message.title.c_str(), MB_OK | kind);
}

void WindowHost::show_lock_wait(bool waiting, std::chrono::milliseconds bound) {
    if (waiting) {
        ++lock_waits_;
    }
    if (main_window_visible()) {
        if (waiting) {
            forM_working(busy_on);
        }
        return;
    }
    progress_.show_line(waiting ? lock_wait_text(bound) : std::string());
}

void WindowHost::pause(std::chrono::milliseconds time) {
    MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(time.count()), QS_ALLINPUT);
    last_pump_ = GetTickCount();
    pump_waiting_messages();
}

} // namespace varnwick::win
