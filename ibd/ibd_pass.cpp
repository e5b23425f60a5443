/*
 * Drives a caller's work over a list of IBDs, judging each file by what it adds to the shared
 * report, and sizes the bar that shows the progress.
 */
#include "ibd/ibd_pass.h"

#include "core/progress.h"

namespace varnwick {

void for_each_ibd(const std::vector<std::string>& ibd_files, OperationHost& host,
                  OperationReport& report, OnFileFailure on_failure,
                  const std::function<void(const std::string& path)>& work,
                  const std::function<void(int i, int n)>& show_progress) {
    const int n = static_cast<int>(ibd_files.size());
    for (int i = 0; i < n; ++i) {
        host.yield();
        // `work` returns nothing, so a failure shows only as growth of the report; failures
        // already there, say 2, don't stop the pass.
        const std::size_t failures_before = report.failures.size();
        work(ibd_files[static_cast<std::size_t>(i)]);
        if (on_failure == OnFileFailure::stop && report.failures.size() > failures_before) {
            return;
        }
        show_progress(i, n);
    }
}

void show_ibd_progress(OperationHost& host, int i, int n, double window_start, double window_span) {
    // Asked anew at each call, so the progress changes bars if the window's visibility changes
    // midway.
    if (host.main_window_visible()) {
        host.set_bar_width(ProgressBar::main_bar, progress_width(0, main_bar_full_width, i, n));
    } else {
        host.set_bar_width(ProgressBar::progress_window_bar,
                           progress_width(window_start, window_span, i, n));
    }
}

} // namespace varnwick
