// One window of varnwick.exe, driven a line at a time by a script: for the
// tests that pair the window with a program that a Windows driver cannot
// start and wait for, the native Linux program (linux/tests/two_runs.sh).
//
//   window_driver --varnwick=EXE --folder=FOLDER
//
// Starts the window with FOLDER as its working folder (where Presets.ini
// is), waits until its reference scan has ended and it is idle, and answers
// "ready". Then it reads one command a line from standard input and answers
// each with one line on standard output:
//   preset NAME  picks the preset NAME and clicks the enable spot: "clicked"
//   waits        waits until the operation that the last click began waits
//                busy for another run's turn on the install: "waiting"
//   settle       waits until the window has handled its input and is idle:
//                "idle"; or "box: TITLE: TEXT" for a box that came up, which
//                is then answered with OK
//   ticks        "ticked K of N", the checklist's ticks
//   tick-of NAME "ticked" or "not ticked", the tick of the first entry NAME
//   click NAME   clicks the check box of the first entry NAME: "clicked"
//   front        puts a window of the driver's own at the front, then the
//                main window again, and waits until the window's look at
//                the files has ended and it is idle: "looked"
//   close        clicks the close spot and waits for the program's end:
//                "ended CODE"; the driver then ends too
// A wait that does not end within its bound answers "timed out". The
// environment reaches the window, so the test-only hooks turned on for the
// driver are on for it. At the end of the input, or when the driver ends, the
// window is ended if it still runs.
#include "tests/e2e/checklist.h"
#include "tests/e2e/front.h"
#include "tests/e2e/message_box.h"
#include "tests/e2e/program.h"
#include "tests/e2e/varnwick_windows.h"
#include "tests/e2e/windows_path.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

namespace varnwick::e2e {
namespace {

constexpr Millis bound = 120s;

void answer(const std::string& line) {
    std::cout << line << std::endl;
}

class WindowDriver {
public:
    explicit WindowDriver(const std::string& folder)
        : program_(command_line_for(""), folder),
          main_(program_.wait_for_window(main_window_class, bound)) {}

    std::string start() {
        if (!main_) {
            return "no main window";
        }
        if (!poll_until([&] { return probe_count(main_, probe::ask_operations_ended) >= 1; }, bound,
                        10ms)) {
            return "timed out";
        }
        const std::string settled = settle_now();
        return settled == "idle" ? "ready" : settled;
    }

    std::string run(const std::string& command) {
        const std::string preset_command = "preset ";
        if (command.rfind(preset_command, 0) == 0) {
            return click_preset(command.substr(preset_command.size()));
        }
        if (command == "waits") {
            return waits_busy_for_another_run(main_, before_click_, bound) ? "waiting"
                                                                           : "timed out";
        }
        if (command == "settle") {
            return settle_now();
        }
        if (command == "ticks") {
            const auto ticks = Checklist(program_, main_.child(layout::id_checklist)).ticks();
            return "ticked " + std::to_string(std::count(ticks.begin(), ticks.end(), true)) +
                   " of " + std::to_string(ticks.size());
        }
        const std::string tick_of_command = "tick-of ";
        if (command.rfind(tick_of_command, 0) == 0) {
            const int entry = entry_named(command.substr(tick_of_command.size()));
            return entry < 0 ? "no entry" : checklist().ticked(entry) ? "ticked" : "not ticked";
        }
        const std::string click_command = "click ";
        if (command.rfind(click_command, 0) == 0) {
            const int entry = entry_named(command.substr(click_command.size()));
            if (entry < 0) {
                return "no entry";
            }
            before_click_ = operation_counts(main_);
            checklist().tick_like_a_user(entry, TickWay::click_on_box);
            return "clicked";
        }
        if (command == "front") {
            const long looks = probe_count(main_, probe::ask_looks_ended);
            if (!come_back_to_front(main_)) {
                return "not at the front";
            }
            const bool looked = poll_until(
                [&] {
                    return probe_count(main_, probe::ask_looks_ended) > looks &&
                           !visible_message_box(program_) && program_idle(main_);
                },
                bound, 10ms);
            return looked ? "looked" : settle_now();
        }
        if (command == "close") {
            click_spot(main_.child(layout::id_close_spot));
            const auto code = program_.wait_for_exit(bound);
            return code ? "ended " + std::to_string(*code) : "timed out";
        }
        return "unknown command: " + command;
    }

private:
    Checklist checklist() const { return Checklist(program_, main_.child(layout::id_checklist)); }

    int entry_named(const std::string& name) const {
        const auto texts = checklist().texts();
        const auto found = std::find(texts.begin(), texts.end(), name);
        return found == texts.end() ? -1 : static_cast<int>(found - texts.begin());
    }

    std::string click_preset(const std::string& name) {
        const Window selector = main_.child(layout::id_preset_selector);
        for (int index = 0; index < preset_count(selector); ++index) {
            if (preset_text(selector, index) == name) {
                before_click_ = operation_counts(main_);
                apply_preset(main_, index);
                return "clicked";
            }
        }
        return "no preset " + name;
    }

    std::string settle_now() {
        switch (settle(program_, main_, bound)) {
        case Settled::idle:
            return "idle";
        case Settled::box:
            if (const auto box = visible_message_box(program_)) {
                const BoxSeen seen = read_message_box(*box);
                answer_ok(*box);
                return "box: " + seen.title + ": " + seen.text;
            }
            return "box gone";
        case Settled::timed_out:
            break;
        }
        return "timed out";
    }

    Program program_;
    Window main_;
    OperationCounts before_click_{};
};

int drive(const std::string& folder) {
    WindowDriver driver(folder);
    const std::string started = driver.start();
    answer(started);
    if (started != "ready") {
        return 1;
    }
    std::string command;
    while (std::getline(std::cin, command)) {
        if (!command.empty() && command.back() == '\r') {
            command.pop_back();
        }
        answer(driver.run(command));
        if (command == "close") {
            break;
        }
    }
    return 0;
}

} // namespace
} // namespace varnwick::e2e

int main(int argc, char** argv) {
    const std::string program_option = "--varnwick=";
    const std::string folder_option = "--folder=";
    std::string folder;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument.rfind(program_option, 0) == 0) {
            varnwick::e2e::set_varnwick_exe(
                varnwick::e2e::windows_path(argument.substr(program_option.size())));
        } else if (argument.rfind(folder_option, 0) == 0) {
            folder = varnwick::e2e::windows_path(argument.substr(folder_option.size()));
        }
    }
    if (varnwick::e2e::varnwick_exe().empty() || folder.empty()) {
        std::fprintf(stderr, "usage: window_driver --varnwick=EXE --folder=FOLDER\n");
        return 2;
    }
    try {
        return varnwick::e2e::drive(folder);
    } catch (const std::exception& fault) {
        std::cout << "failed: " << fault.what() << std::endl;
        return 1;
    }
}
