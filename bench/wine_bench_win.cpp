// The real program under Wine at the scale of a full texture pack, measured
// from outside the way a user meets it: on the command line and in the window
// (through the end-to-end driver), each figure set against the project's floor
// program, which lists the folders and reads every IBD once. Beside them stands
// the window floor: the least a windowed program doing the same job takes (its
// windows; on the command line also the timer and two reads). Each figure is
// the median of several runs, all taken in this one run of the benchmark.
//
//   wine_bench --varnwick=EXE --floor=EXE --window-floor=EXE --install=FOLDER [--runs=N]
//
// The install (made by make_large_install, with Presets.ini) is left as plain
// as it was found: every run that puts the suffix on takes it off again.
#include "bench/window_floor.h"
#include "catalogue/ibd_list.h"
#include "checklist/file_stamper_win.h"
#include "core/layout.h"
#include "custom/folder_lister_win.h"
#include "presets/command_line.h"
#include "tests/e2e/checklist.h"
#include "tests/e2e/game_registry.h"
#include "tests/e2e/program.h"
#include "tests/e2e/varnwick_windows.h"
#include "tests/e2e/windows_path.h"
#include "win32/handles_win.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace varnwick::bench {

namespace {

using namespace varnwick::e2e;

constexpr Millis bound = 120s;

double now_ms() {
    LARGE_INTEGER count{};
    LARGE_INTEGER frequency{};
    QueryPerformanceCounter(&count);
    QueryPerformanceFrequency(&frequency);
    return 1e3 * static_cast<double>(count.QuadPart) / static_cast<double>(frequency.QuadPart);
}

void wait_for(const std::function<bool()>& condition, const char* what) {
    if (!poll_until(condition, bound, 1ms)) {
        throw std::runtime_error(std::string("timed out waiting for ") + what);
    }
}

// Start to end of one process, with its exit code checked.
double timed_run(const std::string& exe, const std::string& argument_text,
                 const std::string& folder) {
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info{};
    std::string line = "\"" + exe + "\"" + (argument_text.empty() ? "" : " " + argument_text);
    const double start = now_ms();
    if (!CreateProcessA(exe.c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        folder.c_str(), &startup, &info)) {
        throw std::runtime_error("cannot start " + exe);
    }
    const win::KernelHandle process(info.hProcess);
    const win::KernelHandle thread(info.hThread);
    WaitForSingleObject(process.get(), INFINITE);
    const double took = now_ms() - start;
    DWORD code = 1;
    GetExitCodeProcess(process.get(), &code);
    if (code != 0) {
        throw std::runtime_error(line + " ended with " + std::to_string(code));
    }
    return took;
}

// The longest time the program's thread took to answer a message sent to its
// window, sent again at once after each answer: the longest gap between two
// looks at its message queue, as a user's drag or the caption timer meets it.
class PumpProbe {
public:
    explicit PumpProbe(const Window& window) : window_(static_cast<HWND>(window.handle())) {
        thread_.reset(CreateThread(nullptr, 0, &PumpProbe::run, this, 0, nullptr));
    }
    ~PumpProbe() { stop(); }
    PumpProbe(const PumpProbe&) = delete;
    PumpProbe& operator=(const PumpProbe&) = delete;

    double stop() {
        if (thread_) {
            InterlockedExchange(&stopping_, 1);
            WaitForSingleObject(thread_.get(), INFINITE);
            thread_.reset();
        }
        return longest_ms_;
    }

private:
    static DWORD WINAPI run(void* self) {
        auto& probe = *static_cast<PumpProbe*>(self);
        while (InterlockedCompareExchange(&probe.stopping_, 0, 0) == 0) {
            const double sent = now_ms();
            DWORD_PTR ignored = 0;
            if (!SendMessageTimeoutA(probe.window_, WM_NULL, 0, 0, SMTO_NORMAL, 10000, &ignored)) {
                break;
            }
            probe.longest_ms_ = std::max(probe.longest_ms_, now_ms() - sent);
        }
        return 0;
    }

    HWND window_;
    win::KernelHandle thread_;
    volatile LONG stopping_ = 0;
    double longest_ms_ = 0;
};

class Figures {
public:
    void add(const std::string& name, double ms) {
        if (!samples_.contains(name)) {
            order_.push_back(name);
        }
        samples_[name].push_back(ms);
    }
    double median(const std::string& name) const {
        std::vector<double> values = samples_.at(name);
        std::sort(values.begin(), values.end());
        const std::size_t n = values.size();
        return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
    }

private:
    std::map<std::string, std::vector<double>> samples_;
    std::vector<std::string> order_;
};

struct Bench {
    std::string varnwick;
    std::string floor;
    std::string window_floor;
    std::string install;
    int runs = 5;
    Figures figures;
    // The longest gap of each run that had the probe on.
    std::vector<double> gaps_ms;
    std::vector<double> idle_gaps_ms;
    std::map<std::string, double> gap_by_run; // the longest of each kind of run
    double longest_gap_ms = 0;

    void command_line(const std::string& name, const std::string& argument_text) {
        figures.add(name, timed_run(varnwick, argument_text, install));
    }

    // The window's look at the files before each operation, alone: the
    // fingerprint of every IBD, as the program takes it (no table read).
    void files_look_round() {
        State state;
        state.game_root = install;
        WinFolderLister lister;
        list_ibd_files(state, lister);
        WinFileStamper stamper;
        const IbdFingerprint first = take_fingerprint(state.ibd_files, stamper);
        for (int k = 0; k < 20; ++k) {
            const double began = now_ms();
            const IbdFingerprint now = take_fingerprint(state.ibd_files, stamper);
            figures.add("files_look", now_ms() - began);
            if (now != first || now.stamps.empty() || !now.stamps.back().found) {
                throw std::runtime_error("the look at the files saw a change or no file");
            }
        }
    }

    // Brings the install to all plain; nothing is timed.
    void make_plain() { timed_run(varnwick, "no textures silent", install); }

    void command_line_round() {
        command_line("cl_star_writes", "all textures silent");
        command_line("cl_star_nothing", "all textures silent");
        command_line("cl_xbrick_writes", "no textures silent");
        command_line("cl_xbrick_nothing", "no textures silent");
    }

    // One run with the probe on the hidden main window from the moment the
    // progress window shows: the gaps of a command-line run that writes every
    // custom record.
    void command_line_gaps(const std::string& argument_text) {
        set_varnwick_exe(varnwick);
        Program program(command_line_for(argument_text), install);
        const Window main = program.wait_for_window(main_window_class, bound);
        const Window progress = program.wait_for_window(progress_window_class, bound);
        wait_for([&] { return progress.visible() || !program.running(); }, "the progress window");
        double longest = 0;
        {
            PumpProbe probe(main);
            if (!program.wait_for_exit(bound)) {
                throw std::runtime_error("the command-line run did not end");
            }
            longest = probe.stop();
        }
        note_gap("command line \"" + argument_text + "\"", longest);
    }

    void note_gap(const std::string& run, double ms) {
        longest_gap_ms = std::max(longest_gap_ms, ms);
        gap_by_run[run] = std::max(gap_by_run[run], ms);
    }

    void window_round(bool probe_gaps) {
        set_varnwick_exe(varnwick);
        const double start = now_ms();
        Program program(command_line_for(""), install);
        const Window main = program.wait_for_window(main_window_class, bound);
        if (!main) {
            throw std::runtime_error("no main window");
        }
        // The window turns visible at the end of the start-up sequence, which
        // fills the list; the list is there to be asked only from then on.
        wait_for([&] { return main.visible(); }, "the visible window");
        const Checklist list(program, main.child(layout::id_checklist));
        if (list.count() == 0) {
            throw std::runtime_error("the window shows no custom texture");
        }
        const double visible = now_ms();
        figures.add("w_visible", visible - start);

        const auto operation = [&](const std::string& name, const std::function<void()>& act,
                                   const std::function<bool()>& ended) {
            std::optional<PumpProbe> probe;
            if (probe_gaps) {
                probe.emplace(main);
            }
            const double began = now_ms();
            act();
            bool seen_busy = false;
            wait_for(
                [&] {
                    seen_busy = seen_busy || !list.enabled();
                    return seen_busy && list.enabled() && ended();
                },
                name.c_str());
            figures.add(name, now_ms() - began);
            if (probe) {
                note_gap(name, probe->stop());
            }
        };
        // The deferred scan starts on its own; it is timed from the moment the
        // list turns busy. It ends with its first entry current.
        {
            std::optional<PumpProbe> probe;
            if (probe_gaps) {
                probe.emplace(main);
            }
            wait_for([&] { return !list.enabled(); }, "the deferred scan to begin");
            const double began = now_ms();
            wait_for([&] { return list.enabled() && list.current() == 0; }, "the deferred scan");
            const double ended = now_ms();
            figures.add("w_scan", ended - began);
            figures.add("w_start_to_scanned", ended - start);
            if (probe) {
                note_gap("w_scan", probe->stop());
            }
        }

        if (probe_gaps) {
            // The same probe on the idle program, waiting in its event loop:
            // what the machine and Wine add to every answer.
            PumpProbe idle(main);
            Sleep(1000);
            idle_gaps_ms.push_back(idle.stop());
        }

        constexpr int entry = 3; // on screen without scrolling
        for (const bool tick : {true, false}) {
            operation(
                "w_toggle", [&] { list.click_check_box(entry); },
                [&] { return list.ticked(entry) == tick; });
        }

        const Window selector = main.child(layout::id_preset_selector);
        const auto preset = [&](const std::string& name, const char* preset_name) {
            int index = -1;
            for (int i = 0; i < preset_count(selector); ++i) {
                if (preset_text(selector, i) == preset_name) {
                    index = i;
                }
            }
            if (index < 0) {
                throw std::runtime_error(std::string("no preset ") + preset_name);
            }
            select_preset(selector, index);
            operation(
                name, [&] { click_spot(main.child(layout::id_enable_spot)); }, [] { return true; });
        };
        preset("w_star_writes", "all textures");
        preset("w_xbrick_writes", "no textures");

        main.post(WM_CLOSE, 0, 0);
        if (!program.wait_for_exit(bound)) {
            throw std::runtime_error("the program did not end");
        }
    }

    // Start to the visible window of the window floor.
    void window_floor_round() {
        set_varnwick_exe(window_floor);
        const double start = now_ms();
        Program program(command_line_for(window_floor_show_argument), install);
        const Window main = program.wait_for_window(window_floor_class_name, bound);
        if (!main) {
            throw std::runtime_error("no window of the window floor");
        }
        wait_for([&] { return main.visible(); }, "the window floor's window");
        // Answered once the window is painted, as the program's list is asked
        // for its count once its window is.
        main.send(WM_NULL, 0, 0);
        figures.add("window_floor_visible", now_ms() - start);
        main.post(WM_CLOSE, 0, 0);
        if (!program.wait_for_exit(bound)) {
            throw std::runtime_error("the window floor did not end");
        }
    }

    void run() {
        set_game_root(install);
        make_plain();
        timed_run(floor, "", install); // the first run of a process is slower for both
        for (int r = 0; r < runs; ++r) {
            figures.add("floor", timed_run(floor, "", install));
            figures.add("window_floor", timed_run(window_floor, "", install));
            window_floor_round();
            command_line_round();
            window_round(false);
            files_look_round();
        }
        // The probe answers on each look at the queue, which costs a little:
        // runs of their own. On a loaded machine one run can meet a pause of
        // the scheduler, so the median of the runs' longest gaps is given too.
        constexpr int probed_runs = 3;
        for (int r = 0; r < probed_runs; ++r) {
            longest_gap_ms = 0;
            command_line_gaps("all textures silent");
            command_line_gaps("no textures silent");
            window_round(true);
            gaps_ms.push_back(longest_gap_ms);
        }
        print();
    }

    void line(const char* what, const std::string& name, double base, double target) const {
        const double ms = figures.median(name);
        const double ratio = ms / base;
        std::printf("  %-58s %7.0f ms  %5.2f x  (target %.2f x: %s)\n", what, ms, ratio, target,
                    ratio <= target ? "met" : "MISSED");
    }

    // A figure without a target, to set the others beside.
    void reference_line(const char* what, const std::string& name, double base) const {
        const double ms = figures.median(name);
        std::printf("  %-58s %7.0f ms  %5.2f x  (no target)\n", what, ms, ms / base);
    }

    void print() const {
        const double floor_ms = figures.median("floor");
        const double command_line_floor = floor_ms + command_line_interval_ms;
        std::printf("\nUnder Wine, pack scale, median of %d runs\n", runs);
        std::printf("  floor program (list the folders, read every IBD once) %7.0f ms\n", floor_ms);
        std::printf("\nCommand line, against the floor program + the 500 ms timer (%.0f ms):\n",
                    command_line_floor);
        line("\"all textures silent\", all suffixed (nothing to write)", "cl_star_nothing",
             command_line_floor, 1.3);
        line("\"no textures silent\", all plain (nothing to write)", "cl_xbrick_nothing",
             command_line_floor, 1.3);
        line("\"all textures silent\" from all plain (writes every record)", "cl_star_writes",
             command_line_floor, 1.6);
        line("\"no textures silent\" from all suffixed (writes every record)", "cl_xbrick_writes",
             command_line_floor, 1.6);
        reference_line("window floor (its windows, the timer, every IBD read twice)",
                       "window_floor", command_line_floor);
        std::printf("\nWindow, against the floor program (%.0f ms):\n", floor_ms);
        line("start to the visible, filled window", "w_visible", floor_ms, 2.0);
        line("deferred reference scan (busy)", "w_scan", floor_ms, 1.5);
        line("one toggle (click to idle)", "w_toggle", floor_ms, 1.5);
        std::printf("  %-58s %7.2f ms  (%.1f %% of one toggle)\n",
                    "of it, the look at the files (every IBD's stamp)",
                    figures.median("files_look"),
                    100 * figures.median("files_look") / figures.median("w_toggle"));
        line("preset \"all textures\" from all plain, from the spot", "w_star_writes", floor_ms,
             3.0);
        line("preset \"no textures\" from all suffixed, from the spot", "w_xbrick_writes", floor_ms,
             3.0);
        std::printf("  %-58s %7.0f ms\n", "start to the end of the deferred scan",
                    figures.median("w_start_to_scanned"));
        reference_line("window floor: start to its visible window", "window_floor_visible",
                       floor_ms);
        std::printf("\nCommand line, against the window floor's command line (%.0f ms), which "
                    "bounds any windowed program:\n",
                    figures.median("window_floor"));
        // The window floor does the same job with the same kind of windows.
        const double window_floor_ms = figures.median("window_floor");
        line("\"all textures silent\", all suffixed (nothing to write)", "cl_star_nothing",
             window_floor_ms, 1.1);
        line("\"no textures silent\", all plain (nothing to write)", "cl_xbrick_nothing",
             window_floor_ms, 1.1);
        // The floor writes nothing, so the writing runs stand beside it only.
        reference_line("\"all textures silent\" from all plain (writes every record)",
                       "cl_star_writes", window_floor_ms);
        reference_line("\"no textures silent\" from all suffixed (writes every record)",
                       "cl_xbrick_writes", window_floor_ms);
        std::printf("\nWindow, against the window floor's start to its window (%.0f ms):\n",
                    figures.median("window_floor_visible"));
        line("start to the visible, filled window", "w_visible",
             figures.median("window_floor_visible"), 1.25);
        std::vector<double> gaps = gaps_ms;
        std::sort(gaps.begin(), gaps.end());
        const double median_gap = gaps[gaps.size() / 2];
        std::printf("\nLongest gap between two looks at the message queue, in %zu runs with the "
                    "probe on:\n  median of the runs %.0f ms, longest %.0f ms (target 50 ms: "
                    "%s)\n",
                    gaps.size(), median_gap, gaps.back(), median_gap <= 50 ? "met" : "MISSED");
        for (const auto& [run, ms] : gap_by_run) {
            std::printf("    %-56s %4.0f ms\n", run.c_str(), ms);
        }
        std::vector<double> idle = idle_gaps_ms;
        std::sort(idle.begin(), idle.end());
        std::printf("  the same probe on the idle program for a second: median of the runs %.0f "
                    "ms, longest %.0f ms\n",
                    idle[idle.size() / 2], idle.back());
    }
};

} // namespace

} // namespace varnwick::bench

int main(int argc, char** argv) {
    varnwick::bench::Bench bench;
    const auto value = [](const std::string& argument, const std::string& option) {
        return argument.rfind(option, 0) == 0 ? argument.substr(option.size()) : std::string();
    };
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (auto v = value(argument, "--varnwick="); !v.empty()) {
            bench.varnwick = varnwick::e2e::windows_path(v);
        } else if (auto f = value(argument, "--floor="); !f.empty()) {
            bench.floor = varnwick::e2e::windows_path(f);
        } else if (auto w = value(argument, "--window-floor="); !w.empty()) {
            bench.window_floor = varnwick::e2e::windows_path(w);
        } else if (auto d = value(argument, "--install="); !d.empty()) {
            bench.install = varnwick::e2e::windows_path(d);
        } else if (auto r = value(argument, "--runs="); !r.empty()) {
            bench.runs = std::max(1, std::stoi(r));
        }
    }
    if (bench.varnwick.empty() || bench.floor.empty() || bench.window_floor.empty() ||
        bench.install.empty()) {
        std::fprintf(stderr, "usage: wine_bench --varnwick=EXE --floor=EXE --window-floor=EXE "
                             "--install=FOLDER [--runs=N]\n");
        return 2;
    }
    try {
        bench.run();
    } catch (const std::exception& fault) {
        std::fprintf(stderr, "wine_bench: %s\n", fault.what());
        return 1;
    }
    return 0;
}
