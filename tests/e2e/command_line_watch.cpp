#include "tests/e2e/command_line_watch.h"

#include "tests/e2e/varnwick_windows.h"

#include <chrono>
#include <thread>

namespace varnwick::e2e {

namespace {

// The windows that the program creates at start, hidden.
struct ProgramWindows {
    Window main;
    Window progress;

    void find(const Program& program) {
        if (!main) {
            const auto found = program.windows_of_class(main_window_class);
            main = found.empty() ? Window() : found.front();
        }
        if (!progress) {
            const auto found = program.windows_of_class(progress_window_class);
            progress = found.empty() ? Window() : found.front();
        }
    }
};

} // namespace

CommandLineRun watch_until_exit(const Program& program, Millis bound) {
    CommandLineRun run;
    ProgramWindows windows;
    const auto give_up = std::chrono::steady_clock::now() + bound;
    // The visibility of the two windows is looked at on every turn, as a short
    // silent run shows the progress window only briefly; the rest less often.
    for (unsigned turn = 0; std::chrono::steady_clock::now() < give_up; ++turn) {
        if (!program.running()) {
            break;
        }
        if (turn % 16 == 0) {
            windows.find(program);
            if (const auto box = visible_message_box(program)) {
                run.boxes.push_back(read_message_box(*box));
                if (run.boxes.size() == 1 && windows.progress) {
                    run.bar_at_first_box =
                        bar_width(windows.progress.child(layout::id_progress_bar));
                }
                run.progress_window_shown |= windows.progress && windows.progress.visible();
                answer_ok(*box);
                continue;
            }
        }
        run.main_window_shown |= windows.main && windows.main.visible();
        run.progress_window_shown |= windows.progress && windows.progress.visible();
        std::this_thread::yield();
    }
    run.exit_code = program.wait_for_exit(0ms);
    return run;
}

} // namespace varnwick::e2e
