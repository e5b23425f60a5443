#include "bench/terminal_bench_linux.h"

#include "linux/windows_1252.h"
#include "terminal/checklist_app_linux.h"

#include <curses.h>

#include <clocale>
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace varnwick::bench {
namespace {

// One ncurses screen of 120 by 40 on /dev/null, for the life of a benchmark.
class NullScreen {
public:
    NullScreen()
        : out_(std::fopen("/dev/null", "w"), &std::fclose),
          in_(std::fopen("/dev/null", "r"), &std::fclose) {
        std::setlocale(LC_CTYPE, "C.UTF-8");
        screen_ = newterm("xterm-256color", out_.get(), in_.get());
        if (screen_ == nullptr) {
            throw std::runtime_error("no terminal description for xterm-256color");
        }
        set_term(screen_);
        resizeterm(40, 120);
    }
    ~NullScreen() {
        endwin();
        delscreen(screen_);
    }
    NullScreen(const NullScreen&) = delete;
    NullScreen& operator=(const NullScreen&) = delete;

private:
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> out_;
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> in_;
    SCREEN* screen_ = nullptr;
};

// The checklist on the install, scanned, its cursor on entry 1234 (the
// toggle benchmark's texture), as the player sees it after start-up.
struct OpenChecklist {
    explicit OpenChecklist(State state) : state_(std::move(state)), ibd_files_(state_.ibd_files) {
        setup_.game_line = "Game folder: " + state_.game_root;
        setup_.preset_line = "Preset file: none";
        setup_.list_ibds = [this] { return ibd_files_; };
        setup_.lower = [](std::string_view text) { return linux_cli::windows_1252_lower(text); };
        app_ = std::make_unique<terminal::ChecklistApp>(state_, setup_);
        app_->start();
        for (int k = 0; k < 1234; ++k) {
            app_->handle(KEY_DOWN, true);
        }
    }

    NullScreen screen_;
    State state_;
    std::vector<std::string> ibd_files_;
    terminal::ChecklistSetup setup_;
    std::unique_ptr<terminal::ChecklistApp> app_;
};

} // namespace

void terminal_key_down(benchmark::State& run, State state) {
    OpenChecklist open(std::move(state));
    bool down = true;
    for (auto _ : run) {
        open.app_->handle(down ? KEY_DOWN : KEY_UP, true);
        down = !down;
    }
}

// A letter typed into the filter and taken away again, in turn: each key
// filters all 5,000 names and draws the list.
void terminal_filter_letter(benchmark::State& run, State state) {
    OpenChecklist open(std::move(state));
    open.app_->handle('/', false);
    open.app_->handle('_', false);
    bool typed = false;
    for (auto _ : run) {
        if (typed) {
            open.app_->handle(KEY_BACKSPACE, true);
        } else {
            open.app_->handle('1', false);
        }
        typed = !typed;
    }
}

// Space on the current texture: the lock, the look at the files, the toggle
// in every IBD, the new fingerprint, the screen drawn again.
void terminal_space_to_written(benchmark::State& run, State state) {
    OpenChecklist open(std::move(state));
    for (auto _ : run) {
        open.app_->handle(' ', false);
    }
}

} // namespace varnwick::bench
