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
    // Boxes stay until answered, so a look now and then finds each; which
    // windows were shown the program's thread tells (Program::windows_shown).
    while (std::chrono::steady_clock::now() < give_up && program.running()) {
        windows.find(program);
        if (const auto box = visible_message_box(program)) {
            run.boxes.push_back(read_message_box(*box));
            if (run.boxes.size() == 1 && windows.progress) {
                run.bar_at_first_box = bar_width(windows.progress.child(layout::id_progress_bar));
            }
            answer_ok(*box);
            continue;
        }
        std::this_thread::sleep_for(2ms);
    }
    run.exit_code = program.wait_for_exit(0ms);
    if (program.watches_shows()) {
        run.main_window_shown = program.shown_a_window_of_class(main_window_class);
        run.progress_window_shown = program.shown_a_window_of_class(progress_window_class);
    }
    return run;
}

} // namespace varnwick::e2e
