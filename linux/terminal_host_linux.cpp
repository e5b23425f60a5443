/*
 * Shows the command line's boxes, progress and waiting on a terminal. Progress is one line on
 * standard error that is redrawn in place with a carriage return and stays open, without a line
 * feed, until other output comes. line_open_ records that state, so whatever prints here calls
 * end_progress_line first.
 */
#include "linux/terminal_host_linux.h"

#include "core/progress.h"
#include "presets/messages.h"

#include <thread>
#include <unistd.h>

namespace varnwick::linux_cli {

bool progress_goes_to_terminal() {
    return isatty(STDERR_FILENO) == 1;
}

std::string terminal_text(const std::string& box_text) {
    std::string text;
    for (std::size_t i = 0; i < box_text.size(); ++i) {
        // Only a carriage return directly before a line feed is dropped: "a\r\nb" becomes "a\nb",
        // while a lone one is kept. The length test keeps the look ahead inside the text when the
        // last character is a carriage return.
        if (box_text[i] == '\r' && i + 1 < box_text.size() && box_text[i + 1] == '\n') {
            continue;
        }
        text += box_text[i];
    }
    return text;
}

int TerminalHost::bar_width(ProgressBar bar) const {
    return bar == ProgressBar::main_bar ? main_bar_ : window_bar_;
}

void TerminalHost::set_bar_width(ProgressBar bar, int width) {
    // The main bar's width is only stored for bar_width to give back; the progress line follows
    // the window's bar alone.
    if (bar == ProgressBar::main_bar) {
        main_bar_ = width;
        return;
    }
    window_bar_ = width;
    draw_progress();
}

void TerminalHost::show_progress_window() {
    // The progress window starts with a full bar of which the reference scan
    // fills a quarter; its width is what the operations scale from.
    window_bar_ = progress_window_bar_full_width;
    progress_shown_ = true;
    // No percentage equals -1, so the next set_bar_width of the window's bar draws even if the
    // figure is the same as before. Nothing is drawn here yet.
    last_percent_ = -1;
}

void TerminalHost::draw_progress() {
    if (!progress_line_ || !progress_shown_) {
        return;
    }
    // Whole-number division maps nearby widths to one percentage, and the test below then skips
    // the redraw. A quarter of the full width gives 25.
    const int percent = window_bar_ * 100 / progress_window_bar_full_width;
    if (percent == last_percent_) {
        return;
    }
    last_percent_ = percent;
    std::fprintf(stderr, "\rVarnwick: %3d%%", percent);
    std::fflush(stderr);
    line_open_ = true;
}

void TerminalHost::end_progress_line() {
    if (line_open_) {
        std::fputc('\n', stderr);
        std::fflush(stderr);
        line_open_ = false;
    }
}

void TerminalHost::message_box(const MessageText& message, MessageIcon icon) {
    print_line(icon == MessageIcon::stop ? stderr : stdout, terminal_text(message.text));
}

void TerminalHost::print_line(std::FILE* out, const std::string& text) {
    end_progress_line();
    // Not flushed: standard output is flushed once at the end, where a
    // failure still carries its reason (output_streams_linux.h).
    std::fprintf(out, "%s\n", text.c_str());
}

void TerminalHost::show_lock_wait(bool waiting, std::chrono::milliseconds bound) {
    // The call that reports the end of a wait prints nothing.
    if (!waiting || silent_) {
        return;
    }
    end_progress_line();
    std::fprintf(stderr, "%s\n", lock_wait_text(bound).c_str());
    std::fflush(stderr);
}

void TerminalHost::pause(std::chrono::milliseconds time) {
    std::this_thread::sleep_for(time);
}

} // namespace varnwick::linux_cli
