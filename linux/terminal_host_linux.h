#pragma once
// The command line's host on a terminal: a box becomes its text, information
// on standard output and errors on standard error (its title, the program's
// name or a word like "Error!", says nothing there); the progress window
// becomes one line on standard error while that is a terminal; the wait for
// another run is a line on standard error unless the run is silent.
#include "ibd/install_lock_linux.h"
#include "presets/command_line_run.h"

#include <cstdio>
#include <string>

namespace varnwick::linux_cli {

class TerminalHost : public CommandLineHost {
public:
    // `progress_line`: whether progress is drawn at all (a terminal, not silent).
    explicit TerminalHost(bool progress_line, bool silent = false)
        : progress_line_(progress_line), silent_(silent) {}
    ~TerminalHost() override { end_progress_line(); }
    TerminalHost(const TerminalHost&) = delete;
    TerminalHost& operator=(const TerminalHost&) = delete;

    void forM_working(std::int16_t) override {}
    void yield() override {}
    bool main_window_visible() const override { return false; }
    int bar_width(ProgressBar bar) const override;
    void set_bar_width(ProgressBar bar, int width) override;
    void set_current_entry(int) override {}
    void redraw_checklist() override {}

    void show_progress_window() override;
    // A box is its text: an information box on standard output, a stop box
    // on standard error. The Linux program's own results are told through
    // its host's tell_ functions; the boxes left are its failures, whose paths
    // on disk are printed as they stand.
    void message_box(const MessageText& message, MessageIcon icon) override;
    InstallLock& install_lock() override { return lock_; }
    void show_lock_wait(bool waiting, std::chrono::milliseconds bound) override;
    void pause(std::chrono::milliseconds time) override;

    // Ends the progress line, so that other output starts on a line of its own.
    void end_progress_line();
    // One line of text on `out`, after the progress line.
    void print_line(std::FILE* out, const std::string& text);

private:
    void draw_progress();

    bool progress_line_;
    bool silent_;
    LinuxInstallLock lock_;
    bool progress_shown_ = false;
    bool line_open_ = false;
    int window_bar_ = 0;
    int main_bar_ = 0;
    int last_percent_ = -1;
};

// Whether standard error is a terminal.
bool progress_goes_to_terminal();

// A box's text for a terminal: Windows line breaks become line feeds.
std::string terminal_text(const std::string& box_text);

} // namespace varnwick::linux_cli
