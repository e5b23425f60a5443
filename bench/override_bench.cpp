// The override engine at the scale of a full texture pack, each figure also
// given as a ratio to the floor: reading the same table bytes once, with one
// read per file. The walk floor beside it is that read and the least look at
// every record that any walk over the table makes; the rewrite floors are that
// read and the least that a preset's writes in place add.
#include "bench/large_install.h"
#include "bench/placed_buffer.h"
#include "bench/terminal_bench_linux.h"

#include "catalogue/ibd_list.h"
#include "catalogue/original_dds.h"
#include "checklist/checklist_controller.h"
#include "checklist/file_stamper_linux.h"
#include "custom/case_blind_folder_lister.h"
#include "custom/custom_scan.h"
#include "custom/portable_folder_lister.h"
#include "ibd/binary_file.h"
#include "ibd/ibd_table.h"
#include "ibd/install_lock_linux.h"
#include "ibd/reference_scan.h"
#include "ibd/texture_toggle.h"
#include "presets/preset_run.h"
#include "tests/support/quiet_host.h"
#include "tests/support/scripted_lock.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <map>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace varnwick::bench {

namespace {

using testing::QuietHost;

LargeInstall& install() {
    static LargeInstall the_install{InstallSize{}};
    return the_install;
}

State catalogued_state() {
    State state;
    state.game_root = install().game_root();
    load_original_dds_names(state);
    PortableFolderLister lister;
    scan_custom_dds(state, lister);
    list_ibd_files(state, lister);
    // The walk opens its files by their system paths, with separators.
    for (auto& path : state.ibd_files) {
        std::replace(path.begin(), path.end(), '\\', '/');
    }
    state.preset_lines = {"all{", "*", "}", "none{", "xbrick", "}"};
    return state;
}

void check(const OperationReport& report) {
    if (!report.ok()) {
        throw std::runtime_error(report.failures.front().path + ": " +
                                 report.failures.front().reason);
    }
}

// Where the floors read the tables to: where the walk places its blocks, or a
// page's start, where each byte stands at its file offset's place in a page.
// The floor is the faster of the two, so that a place that is slow on some
// processor shows in the ratios instead of flattering them.
enum class TablePlace { walk, page_start };

// Reads each IBD's table bytes with one read, then hands them and the IBD's
// path to `look`.
template <typename Look>
void read_each_table(benchmark::State& run, TablePlace place, Look&& look) {
    const State state = catalogued_state();
    const PlacedBuffer buffer(install().table_bytes());
    const std::span<char> table(place == TablePlace::walk ? buffer.for_offset(0) : buffer.bytes(),
                                install().table_bytes());
    for (auto _ : run) {
        for (const auto& path : state.ibd_files) {
            // The engine's own unbuffered file, the Wine floor's too.
            BinaryFile in(path, "rb");
            if (!in.is_open() || in.read(table.data(), table.size()) != table.size()) {
                throw std::runtime_error("cannot read the table of " + path);
            }
            look(path, table);
        }
    }
}

void floor_read(benchmark::State& run, TablePlace place) {
    read_each_table(run, place, [](const std::string&, std::span<const char> table) {
        benchmark::DoNotOptimize(table.data());
    });
}

// The least any walk over the records adds to the floor: a look at each
// record's type byte and first name byte, which are new cache lines each time.
void walk_floor(benchmark::State& run) {
    using namespace ibd_layout;
    std::size_t texture_records = 0;
    read_each_table(run, TablePlace::walk, [&](const std::string&, std::span<const char> table) {
        for (std::size_t at = header_size; at + record_size <= table.size(); at += record_size) {
            texture_records += static_cast<unsigned char>(table[at]) == texture_type &&
                               static_cast<unsigned char>(table[at + 1]) > 1;
        }
        benchmark::DoNotOptimize(texture_records);
    });
}

// The least any preset that rewrites the records in place adds to the floor:
// the table written back over itself, its own bytes, with one write per file
// for each of the preset's writes per block ("xbrick" makes one, "*" two).
void rewrite_floor(benchmark::State& run, int writes) {
    read_each_table(run, TablePlace::walk,
                    [writes](const std::string& path, std::span<const char> table) {
                        BinaryFile out(path, "r+b");
                        if (!out.is_open()) {
                            throw std::runtime_error("cannot open for writing " + path);
                        }
                        const std::string_view bytes(table.data(), table.size());
                        for (int i = 0; i < writes; ++i) {
                            if (!out.write_at(0, bytes)) {
                                throw std::runtime_error("cannot write the table of " + path);
                            }
                        }
                    });
}

void custom_scan(benchmark::State& run) {
    State state = catalogued_state();
    PortableFolderLister lister;
    for (auto _ : run) {
        scan_custom_dds(state, lister);
    }
    run.counters["custom_textures"] = static_cast<double>(state.custom_dds.size());
}

void reference_scan(benchmark::State& run) {
    State state = catalogued_state();
    QuietHost host;
    for (auto _ : run) {
        OperationReport report;
        scan_ibds(state, host, report, OnFileFailure::stop);
        check(report);
    }
}

void texture_toggle(benchmark::State& run) {
    State state = catalogued_state();
    QuietHost host;
    for (auto _ : run) {
        // Each run asks for the other form, as a click on the box does.
        auto& ticked = state.custom_dds[1234].ticked;
        ticked = !ticked;
        OperationReport report;
        toggle_texture(state, host, 1234, report, OnFileFailure::stop);
        check(report);
    }
}

// The checklist's look at the files: the fingerprint of every IBD (its
// listing's stamps, no table read), as each operation takes it under the lock.
void files_look(benchmark::State& run) {
    const State state = catalogued_state();
    LinuxFileStamper stamper;
    const IbdFingerprint first = take_fingerprint(state.ibd_files, stamper);
    for (auto _ : run) {
        const IbdFingerprint now = take_fingerprint(state.ibd_files, stamper);
        benchmark::DoNotOptimize(now == first);
    }
}

// The toggle as the window and the terminal checklist run it: the controller's
// look at the files before it, and the new fingerprint after its writes. The
// lock is a fake that takes nothing (the lock's own cost is not the look's).
void texture_toggle_with_look(benchmark::State& run) {
    State state = catalogued_state();
    const std::vector<std::string> ibd_files = state.ibd_files;
    QuietHost host;
    testing::ClockedWaiting waiting;
    testing::ScriptedLock lock;
    LinuxFileStamper stamper;
    ChecklistController controller(
        state, host, waiting, lock, [&] { return ibd_files; }, stamper);
    check(controller.scan().report);
    for (auto _ : run) {
        const ChecklistOutcome outcome = controller.toggle(1234);
        if (outcome.rescanned) {
            throw std::runtime_error("the toggle found the files changed by another run");
        }
        check(outcome.report);
    }
}

// A wait that is never needed: no other run holds the lock.
class NoOtherRun final : public LockWaiting {
public:
    void show_lock_wait(bool, std::chrono::milliseconds) override {
        throw std::runtime_error("the lock is held by another run");
    }
    void pause(std::chrono::milliseconds) override {}
};

// The install's lock as the Linux program takes it before a toggle's or a
// preset's work: the lock byte of every IBD, the Maps folder listed again by
// the case-blind lister, and everything given back.
void install_lock(benchmark::State& run) {
    const State state = catalogued_state();
    const IbdLister list_ibds = [&] {
        CaseBlindFolderLister lister(state.game_root);
        std::vector<std::string> ibd_files;
        list_ibd_files(state.game_root, lister, ibd_files);
        for (auto& path : ibd_files) {
            path = lister.path_on_disk(path).path;
        }
        return ibd_files;
    };
    LinuxInstallLock lock;
    NoOtherRun no_wait;
    for (auto _ : run) {
        const InstallLockHold hold(lock, list_ibds, no_wait, install_lock_wait_bound);
        if (hold.ibd_files().size() != state.ibd_files.size()) {
            throw std::runtime_error("the lock's listing lost IBDs");
        }
    }
}

// How a preset's run opens the IBDs: as the bare engine, or under the
// install's lock taken for each run, its writes with or without the hold's
// look at each file before its first write.
enum class PresetLock { none, held, held_and_checked };

// The preset's pass with the lock as `locking` asks; the lock given back.
void run_preset_once(State& state, OperationHost& host, const std::string& preset,
                     OperationReport& report, PresetLock locking) {
    const std::int16_t apply = 0;
    if (locking == PresetLock::none) {
        enable_preseT(state, host, preset, apply, report, OnFileFailure::stop);
        return;
    }
    LinuxInstallLock lock;
    NoOtherRun no_wait;
    InstallLockHold hold(
        lock, [&] { return state.ibd_files; }, no_wait, install_lock_wait_bound);
    const OpenIbdFile open = locking == PresetLock::held_and_checked
                                 ? writes_only_to_held_files(hold, open_binary_file)
                                 : OpenIbdFile(open_binary_file);
    enable_preseT(state, host, preset, apply, report, OnFileFailure::stop, open);
}

// Each timed run of `preset` starts from the IBDs as `before` leaves them;
// when both are the same preset, no record needs a write.
void preset_sync(benchmark::State& run, const std::string& preset, const std::string& before,
                 PresetLock locking = PresetLock::none) {
    State state = catalogued_state();
    QuietHost host;
    OperationReport report;
    run_preset_once(state, host, before, report, PresetLock::none);
    for (auto _ : run) {
        run_preset_once(state, host, preset, report, locking);
        if (preset != before) {
            run.PauseTiming();
            run_preset_once(state, host, before, report, PresetLock::none);
            run.ResumeTiming();
        }
    }
    check(report);
}

// Keeps each benchmark's best time per iteration for the ratios at the end.
class RatioReporter final : public benchmark::ConsoleReporter {
public:
    // `names` in the order of the table; the faster of the first two is the
    // floor.
    explicit RatioReporter(std::vector<std::string> names) : names_(std::move(names)) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs) {
            if (r.run_type != Run::RT_Iteration || r.iterations == 0) {
                continue;
            }
            // With repetitions the best run counts: the others met a busier machine.
            const double seconds = r.real_accumulated_time / static_cast<double>(r.iterations);
            const auto [at, added] = seconds_.try_emplace(r.benchmark_name(), seconds);
            if (!added) {
                at->second = std::min(at->second, seconds);
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

    void print_ratios() const {
        const auto walk_place = seconds_.find(timed_name(names_[0]));
        const auto page_start = seconds_.find(timed_name(names_[1]));
        if (walk_place == seconds_.end() || page_start == seconds_.end()) {
            return;
        }
        const double floor = std::min(walk_place->second, page_start->second);
        std::printf("\nAs a ratio to the floor (%.2f ms):\n", floor * 1e3);
        for (const auto& name : names_) {
            if (const auto at = seconds_.find(timed_name(name)); at != seconds_.end()) {
                std::printf("  %-32s %8.2f ms  %6.2f x\n", at->first.c_str(), at->second * 1e3,
                            at->second / floor);
            }
        }
        // Each target set against the least that its own work takes: the walk
        // for the operations that only read, the rewrite with as many writes
        // per block as the preset makes.
        std::printf("\nAgainst the floor that bounds each:\n");
        bounded_line("reference_scan", "walk_floor", 1.3);
        bounded_line("texture_toggle", "walk_floor", 1.3);
        bounded_line("texture_toggle_with_look", "walk_floor", 1.3);
        bounded_line("preset_star", "rewrite_floor_two_writes", 1.25);
        bounded_line("preset_xbrick", "rewrite_floor_one_write", 1.25);
        // The lock comes on top of each operation of a run.
        std::printf("\nWith the install's lock taken and given back:\n");
        bounded_line("texture_toggle", "walk_floor", 1.3, "install_lock");
        bounded_line("texture_toggle_with_look", "walk_floor", 1.3, "install_lock");
        bounded_line("preset_star", "rewrite_floor_two_writes", 1.25, "install_lock");
        bounded_line("preset_xbrick", "rewrite_floor_one_write", 1.25, "install_lock");
        bounded_line("preset_star_locked_checked", "rewrite_floor_two_writes", 1.25);
        // The terminal checklist: a key's answer within one frame of a 60 Hz
        // screen, and Space's write, its lock and look included, as the toggle.
        std::printf("\nThe terminal checklist:\n");
        within_line("terminal_key_down", 16.0);
        within_line("terminal_filter_letter", 16.0);
        bounded_line("terminal_space_to_written", "walk_floor", 1.3);
    }

private:
    // `name`, and `added` too where one is given, against `bound`.
    void bounded_line(const std::string& name, const std::string& bound, double target,
                      const std::string& added = "") const {
        const auto at = seconds_.find(timed_name(name));
        const auto below = seconds_.find(timed_name(bound));
        const auto plus = seconds_.find(timed_name(added));
        if (at == seconds_.end() || below == seconds_.end() ||
            (!added.empty() && plus == seconds_.end())) {
            return;
        }
        const double ratio = (at->second + (added.empty() ? 0.0 : plus->second)) / below->second;
        const std::string label = added.empty() ? name : name + " + " + added;
        std::printf("  %-39s / %-26s %6.2f x  (target %.2f x: %s)\n", label.c_str(), bound.c_str(),
                    ratio, target, ratio <= target ? "met" : "MISSED");
    }

    // `name` against a time of its own, in milliseconds.
    void within_line(const std::string& name, double target_ms) const {
        const auto at = seconds_.find(timed_name(name));
        if (at == seconds_.end()) {
            return;
        }
        const double ms = at->second * 1e3;
        std::printf("  %-39s %8.3f ms  (target under %.0f ms: %s)\n", name.c_str(), ms, target_ms,
                    ms < target_ms ? "met" : "MISSED");
    }

    static std::string timed_name(const std::string& name) { return name + "/real_time"; }

    std::vector<std::string> names_;
    std::map<std::string, double> seconds_;
};

} // namespace

} // namespace varnwick::bench

int main(int argc, char** argv) {
    using namespace varnwick::bench;
    std::vector<std::string> names;
    const auto register_timed = [&names](const char* name, auto fn) {
        benchmark::RegisterBenchmark(name, fn)->Unit(benchmark::kMillisecond)->UseRealTime();
        names.emplace_back(name);
    };
    register_timed("floor_one_read_per_file",
                   [](benchmark::State& run) { floor_read(run, TablePlace::walk); });
    register_timed("floor_at_page_start",
                   [](benchmark::State& run) { floor_read(run, TablePlace::page_start); });
    register_timed("walk_floor", walk_floor);
    register_timed("rewrite_floor_one_write", [](benchmark::State& run) { rewrite_floor(run, 1); });
    register_timed("rewrite_floor_two_writes",
                   [](benchmark::State& run) { rewrite_floor(run, 2); });
    register_timed("custom_scan", custom_scan);
    register_timed("reference_scan", reference_scan);
    register_timed("texture_toggle", texture_toggle);
    register_timed("files_look", files_look);
    register_timed("texture_toggle_with_look", texture_toggle_with_look);
    // "all" holds "*" and "none" holds "xbrick".
    register_timed("preset_star", [](benchmark::State& run) { preset_sync(run, "all", "none"); });
    register_timed("preset_xbrick", [](benchmark::State& run) { preset_sync(run, "none", "all"); });
    register_timed("preset_star_again",
                   [](benchmark::State& run) { preset_sync(run, "all", "all"); });
    register_timed("install_lock", install_lock);
    register_timed("terminal_key_down",
                   [](benchmark::State& run) { terminal_key_down(run, catalogued_state()); });
    register_timed("terminal_filter_letter",
                   [](benchmark::State& run) { terminal_filter_letter(run, catalogued_state()); });
    register_timed("terminal_space_to_written", [](benchmark::State& run) {
        terminal_space_to_written(run, catalogued_state());
    });
    // The same preset under the lock, without and with the look at each file
    // before its first write: the look's own cost is the difference.
    register_timed("preset_star_locked", [](benchmark::State& run) {
        preset_sync(run, "all", "none", PresetLock::held);
    });
    register_timed("preset_star_locked_checked", [](benchmark::State& run) {
        preset_sync(run, "all", "none", PresetLock::held_and_checked);
    });
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    std::printf("Generating the install (5,000 custom textures, 150 IBDs of 3,000 records)...\n");
    install();
    RatioReporter reporter(std::move(names));
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.print_ratios();
    benchmark::Shutdown();
    return 0;
}
