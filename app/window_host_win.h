#pragma once
// What the long operations and the command-line run see of the windows.
#include "app/bar_win.h"
#include "app/checklist_win.h"
#include "app/progress_window_win.h"
#include "core/state.h"
#include "ibd/install_lock_win.h"
#include "presets/command_line_run.h"
#include "win32/handles_win.h"

namespace varnwick::win {

class WindowHost final : public CommandLineHost {
public:
    WindowHost(HWND main, const State& state, Checklist& checklist, HWND selector, Bar& main_bar,
               ProgressWindow& progress);

    void forM_working(std::int16_t Workbyte) override;
    // Looks at the message queue when the last look is long enough ago.
    void yield() override;
    bool main_window_visible() const override;
    int bar_width(ProgressBar bar) const override;
    void set_bar_width(ProgressBar bar, int width) override;
    void set_current_entry(int index) override;
    void redraw_checklist() override;
    void show_progress_window() override;
    void message_box(const MessageText& message, MessageIcon icon) override;
    InstallLock& install_lock() override { return lock_; }
    // The window waits in its busy state (the checklist and the selector
    // greyed, the hourglass), as during any operation; the command line
    // writes the wait into the progress window's line.
    void show_lock_wait(bool waiting, std::chrono::milliseconds bound) override;
    // Handles the window's messages while the time passes.
    void pause(std::chrono::milliseconds time) override;
    // Counted only for a test driver to read (app/driver_probe.h).
    unsigned long lock_waits() const { return lock_waits_; }

    // The hourglass over the main window; the window's WM_SETCURSOR asks.
    void show_wait_pointer(bool wait);
    bool wait_pointer() const { return wait_pointer_; }

private:
    HWND main_;
    const State& state_;
    Checklist& checklist_;
    HWND selector_;
    Bar& main_bar_;
    ProgressWindow& progress_;
    WinInstallLock lock_;
    unsigned long lock_waits_ = 0;
    bool wait_pointer_ = false;
    DWORD last_pump_ = 0;
};

} // namespace varnwick::win
