// File faults, end to end: an IBD that the running game holds, one marked
// read-only, one removed after the program listed it, one cut off inside a
// record, and a folder named like an IBD. The window goes on with the other
// IBDs and names each file it could not handle; the command line takes its
// error path. No byte changes that was not meant to.
#include "ibd/binary_file.h"
#include "presets/messages.h"

#include "tests/e2e/checklist.h"
#include "tests/e2e/command_line_watch.h"
#include "tests/e2e/file_faults.h"
#include "tests/e2e/message_box.h"
#include "tests/e2e/name_fields.h"
#include "tests/e2e/program.h"
#include "tests/e2e/sample_expectations.h"
#include "tests/e2e/sample_game.h"
#include "tests/e2e/varnwick_windows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <limits>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace varnwick::e2e {
namespace {

const std::string club = "Content/DX2/Maps/M1_Seattle_Club.ibd";
const std::string mosque = "Content/DX2/Maps/M2_Cairo_Mosque.ibd";
// Last in list order, were it listed.
const std::string folder_like_an_ibd = "Content/DX2/Maps/Zz_folder.ibd";

enum class Fault { held_open, read_only, removed, cut_short, folder_named_like_an_ibd };

// The mosque's record 4 names CP_Concrete_Wall01 in the plain form. The cut
// leaves that name and five zero bytes in the file: a walk that visited the
// record would write past the end.
const std::size_t mosque_cut = name_offset(4) + std::string("CP_Concrete_Wall01").size() + 5;

// Windows removes no file that is open, and the program may have it open for
// a moment.
void remove_when_free(SampleGame& game, const std::string& relative) {
    std::string last_error;
    const bool removed = poll_until(
        [&] {
            try {
                game.remove(relative);
                return true;
            } catch (const std::exception& e) {
                last_error = e.what();
                return false;
            }
        },
        10s, 2ms);
    if (!removed) {
        throw std::runtime_error(last_error);
    }
}

// One fault on one path of a sample install, in force while this lives.
class AppliedFault {
public:
    AppliedFault(SampleGame& game, Fault fault, const std::string& relative) {
        const auto path = game.root() / relative;
        switch (fault) {
        case Fault::held_open:
            hold_.emplace(path);
            break;
        case Fault::read_only:
            mark_.emplace(path);
            break;
        case Fault::removed:
            remove_when_free(game, relative);
            break;
        case Fault::cut_short:
            game.cut_short(relative, mosque_cut);
            break;
        case Fault::folder_named_like_an_ibd:
            std::filesystem::create_directory(path);
            break;
        }
    }

private:
    std::optional<FileHold> hold_;
    std::optional<ReadOnlyMark> mark_;
};

// Only a removed file is taken away after start-up has listed the IBDs. Each
// run lists them again under the install's lock, so a map removed before then
// is no map of the install any more: nothing fails on it.
bool comes_during_the_run(Fault fault) {
    return fault == Fault::removed;
}

// The full path by which the program names a file of the install.
std::string program_path(const SampleGame& game, std::string relative) {
    std::replace(relative.begin(), relative.end(), '/', '\\');
    return game.root().string() + "\\" + relative;
}

std::size_t occurrences(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++count;
    }
    return count;
}

Tree without(Tree tree, const std::set<std::string>& left_out) {
    for (const auto& path : left_out) {
        tree.erase(path);
    }
    return tree;
}

// The first checklist entry of a file name.
int entry_of(const std::string& name) {
    const auto at = std::find(sample_checklist.begin(), sample_checklist.end(), name);
    return static_cast<int>(at - sample_checklist.begin());
}

// Every custom texture: what "all textures" overrides.
const std::set<std::string> every_texture = bases_of(sample_checklist);

// A box that should not be there: named in the failure, and answered.
void expect_no_box(const Program& program) {
    if (const auto box = visible_message_box(program)) {
        ADD_FAILURE() << "unexpected message box: " << read_message_box(*box);
        answer_ok(*box);
    }
}

struct WindowFaultCase {
    const char* label;
    Fault fault;
    std::string file;   // relative to the game root
    std::string reason; // the system's words in the box; empty: not a failure
};

void PrintTo(const WindowFaultCase& c, std::ostream* out) {
    *out << c.label;
}

class FileFaultsWindow : public ::testing::TestWithParam<WindowFaultCase> {
protected:
    void SetUp() override {
        const auto& c = GetParam();
        if (!comes_during_the_run(c.fault)) {
            fault.emplace(game, c.fault, c.file);
        }
        program.emplace(command_line_for(""), game.root());
        main = program->wait_for_window(main_window_class, 60s);
        ASSERT_TRUE(main) << "no main window appeared";
        // It is shown once the start-up sequence has made its controls.
        ASSERT_TRUE(poll_until([&] { return main.visible(); }, 60s, 2ms))
            << "the main window was not shown";
    }

    bool failing() const { return !GetParam().reason.empty(); }
    // A held file cannot even be read, by the reference scan or by the test.
    bool unreadable() const { return GetParam().fault == Fault::held_open; }
    std::set<std::string> unread() const {
        return unreadable() ? std::set<std::string>{GetParam().file} : std::set<std::string>{};
    }

    Checklist checklist() const { return Checklist(*program, main.child(layout::id_checklist)); }

    // The tables that the program can write: all but the faulted file.
    sample::Layout writable() const {
        auto layout = game.layout();
        if (failing()) {
            std::erase_if(layout.tables, [&](const sample::TableFile& table) {
                return table.relative_path == GetParam().file;
            });
        }
        return layout;
    }

    // One box at the end of the operation, naming only the faulted file and
    // telling what that means: after the reference scan, which writes
    // nothing, that the file's overrides show unticked; after a change, that
    // the file keeps its textures.
    void expect_failure_box(IbdWork work) {
        const auto& c = GetParam();
        const std::optional<Window> box = wait_for_message_box(*program);
        ASSERT_TRUE(box) << "no box named the file that could not be handled";
        const auto seen = read_message_box(*box);
        EXPECT_EQ(seen.title, program_title);
        EXPECT_NE(seen.text.find(program_path(game, c.file) + ": " + c.reason), std::string::npos)
            << seen.text;
        EXPECT_EQ(occurrences(seen.text, "\\Content\\DX2\\Maps\\"), 1u) << seen.text;
        EXPECT_NE(seen.text.find(phrase_game_may_be_running), std::string::npos) << seen.text;
        const bool scanned = work == IbdWork::scan;
        EXPECT_EQ(seen.text.find(phrase_show_unticked) != std::string::npos, scanned) << seen.text;
        EXPECT_EQ(seen.text.find(phrase_not_changed) != std::string::npos, !scanned) << seen.text;
        EXPECT_EQ(box->owner(), main);
        answer_ok(*box);
    }

    // Waits for the end of an operation that should leave `expected`, with the
    // failure box or without any box: until the program has handled the input
    // given so far and is idle again, or shows a box (which holds it until
    // answered).
    void expect_operation_ends_with(const Tree& expected) {
        const auto list = checklist();
        const auto settled = settle(*program, main);
        if (failing()) {
            ASSERT_EQ(settled, Settled::box) << "no box named the file that could not be handled";
            expect_failure_box(IbdWork::change);
            ASSERT_EQ(settle(*program, main), Settled::idle);
        } else {
            expect_no_box(*program);
            ASSERT_EQ(settled, Settled::idle) << "the program did not become idle again";
        }
        EXPECT_TRUE(list.enabled());
        EXPECT_EQ(describe_differences(without(expected, unread()), game.now(unread())), "");
    }

    SampleGame game;
    std::optional<AppliedFault> fault;
    std::optional<Program> program;
    Window main;
};

TEST_P(FileFaultsWindow, GoesOnWithTheOtherIbdsAndNamesTheFile) {
    const auto& c = GetParam();
    const auto list = checklist();
    // Only the club names Neon_Sign_Bar in the suffixed form.
    auto scanned = sample_overridden;
    if (unreadable()) {
        scanned.erase("Neon_Sign_Bar");
    }
    // The scan has ended once the program has ended its first operation and is
    // idle, or shows the box of its end; the list then shows its ticks.
    ASSERT_TRUE(poll_until(
        [&] {
            return visible_message_box(*program) ||
                   (probe_count(main, probe::ask_operations_ended) >= 1 && program_idle(main));
        },
        120s, 20ms))
        << "the reference scan did not end";
    EXPECT_EQ(list.ticks(), ticks_for(scanned))
        << "the reference scan did not end with the ticks of the files it could read";
    if (unreadable()) {
        expect_failure_box(IbdWork::scan);
        ASSERT_EQ(settle(*program, main), Settled::idle);
    } else {
        expect_no_box(*program);
    }
    if (comes_during_the_run(c.fault)) {
        fault.emplace(game, c.fault, c.file);
    }
    const auto tables = writable();

    // A texture of the club and the mosque: the other tables follow the tick,
    // so it stays.
    const int concrete = entry_of("CP_Concrete_Wall01.dds");
    Tree expected = with_texture_flipped(game.before(), tables, "CP_Concrete_Wall01");
    list.click_check_box(concrete);
    expect_operation_ends_with(expected);
    EXPECT_TRUE(list.ticked(concrete));

    // A texture of the club alone: when no file follows the tick, it is taken back.
    const int font = entry_of("HUD_Font_Large.dds");
    if (!failing()) {
        expected = with_texture_flipped(expected, tables, "HUD_Font_Large");
    }
    list.click_check_box(font);
    expect_operation_ends_with(expected);
    EXPECT_EQ(list.ticked(font), !failing());

    // A preset brings every other table in line.
    select_preset(main.child(layout::id_preset_selector), 1); // all textures
    click_spot(main.child(layout::id_enable_spot));
    expected = with_overrides(game.before(), tables, every_texture, every_texture);
    expect_operation_ends_with(expected);
    if (!failing()) {
        // After a failure, what the tick of a texture that only the faulted
        // file names should show is not settled; the box names that file.
        EXPECT_EQ(list.ticks(), ticks_for(every_texture));
    }

    click_spot(main.child(layout::id_close_spot));
    EXPECT_EQ(program->wait_for_exit(30s), std::optional<std::uint32_t>(0));
    fault.reset();
    EXPECT_EQ(describe_differences(expected, game.now()), "");
}

INSTANTIATE_TEST_SUITE_P(
    Faults, FileFaultsWindow,
    ::testing::Values(WindowFaultCase{"held_open", Fault::held_open, club, "Permission denied"},
                      WindowFaultCase{"read_only", Fault::read_only, club,
                                      std::string(read_only_reason)},
                      WindowFaultCase{"removed_after_the_scan", Fault::removed, club, ""},
                      WindowFaultCase{"cut_inside_a_record", Fault::cut_short, mosque, ""},
                      WindowFaultCase{"folder_named_like_an_ibd", Fault::folder_named_like_an_ibd,
                                      folder_like_an_ibd, ""}),
    [](const auto& c) { return std::string(c.param.label); });

// The last IBD in list order: the reference scan reads every other one first.
const std::string shantytown = "Content/DX2/Maps/M5_Cairo_Shantytown.ibd";

constexpr std::size_t every_table = std::numeric_limits<std::size_t>::max();

struct CommandLineFaultCase {
    const char* label;
    Fault fault;
    std::string file;
    const char* arguments;
    std::uint32_t exit_code;
    // The run stopped at `file` with this reason, told in a box after the
    // error box; empty: no box (a silent run, or no failure).
    std::string reason;
    // The first tables in list order, which the run brought in line with the
    // preset before it stopped; the others keep every byte.
    std::size_t tables_written;
};

void PrintTo(const CommandLineFaultCase& c, std::ostream* out) {
    *out << c.label;
}

class FileFaultsCli : public ::testing::TestWithParam<CommandLineFaultCase> {};

// Starts the command-line run and, for a fault that comes during the run,
// applies it between the listing of the IBDs and the start of the run: the
// program is held once the start-up sequence has ended, and let go once the
// fault is in force. False when the run had begun before the hold (a driver
// held up for longer than the run's 500 ms timer): nothing to test then.
bool start_with_fault(SampleGame& game, const CommandLineFaultCase& c,
                      std::optional<AppliedFault>& fault, std::optional<Program>& program) {
    if (!comes_during_the_run(c.fault)) {
        fault.emplace(game, c.fault, c.file);
        program.emplace(command_line_for(c.arguments), game.root(), true);
        return true;
    }
    program.emplace(command_line_for(c.arguments), game.root(), true);
    // The start-up sequence does not return to the event loop, so the first
    // answer to the probe comes once it has ended and listed the IBDs; the
    // run itself starts from a timer 500 ms later.
    const auto main = program->wait_for_window(main_window_class, 60s);
    if (!main) {
        throw std::runtime_error("no main window appeared");
    }
    if (!poll_until([&] { return probe(main, probe::ask_idle).has_value(); }, 60s, 1ms)) {
        throw std::runtime_error("the start-up sequence did not end");
    }
    const auto hold = program->hold();
    if (!program->running() || program->shown_a_window_of_class(progress_window_class) ||
        !main.child(layout::id_checklist).enabled()) {
        return false; // the run had begun before the hold
    }
    fault.emplace(game, c.fault, c.file);
    return true;
}

TEST_P(FileFaultsCli, StopsOnTheErrorPathAndKeepsEveryOtherByte) {
    const auto& c = GetParam();
    std::optional<SampleGame> game;
    std::optional<AppliedFault> fault;
    std::optional<Program> program;
    bool started = false;
    for (int attempt = 0; attempt < 3 && !started; ++attempt) {
        program.reset();
        fault.reset();
        game.emplace();
        started = start_with_fault(*game, c, fault, program);
    }
    ASSERT_TRUE(started) << "three runs began before the fault could be put in place";

    const auto run = watch_until_exit(*program, 120s);
    fault.reset();

    ASSERT_TRUE(run.exit_code.has_value()) << "the program did not end";
    EXPECT_EQ(*run.exit_code, c.exit_code);
    auto written = game->layout();
    written.tables.resize(std::min(c.tables_written, written.tables.size()));
    if (c.reason.empty()) {
        EXPECT_EQ(run.boxes, std::vector<BoxSeen>{});
    } else {
        // The error box, then the file with the system's reason and the
        // tables that keep what the run wrote before it stopped.
        ASSERT_EQ(run.boxes.size(), 2u) << ::testing::PrintToString(run.boxes);
        EXPECT_EQ(run.boxes[0], error_path_box);
        const auto& told = run.boxes[1].text;
        EXPECT_NE(told.find(program_path(*game, c.file) + ": " + c.reason), std::string::npos)
            << told;
        if (written.tables.empty()) {
            EXPECT_NE(told.find(phrase_no_ibd_changed), std::string::npos) << told;
        } else {
            const auto changed_at = told.find(phrase_ibds_changed);
            ASSERT_NE(changed_at, std::string::npos) << told;
            for (const auto& table : written.tables) {
                EXPECT_NE(told.find(program_path(*game, table.relative_path), changed_at),
                          std::string::npos)
                    << told;
            }
        }
    }
    EXPECT_EQ(run.main_window_shown, false);
    const auto expected = with_overrides(game->before(), written, every_texture, every_texture);
    EXPECT_EQ(describe_differences(expected, game->now()), "");
}

INSTANTIATE_TEST_SUITE_P(
    Faults, FileFaultsCli,
    ::testing::Values(
        // The reference scan cannot read it: nothing is written.
        CommandLineFaultCase{"held_open", Fault::held_open, club, "all textures", 1,
                             "Permission denied", 0},
        // The club, before it in list order, is written; the run stops there.
        CommandLineFaultCase{"read_only", Fault::read_only, mosque, "all textures silent", 1, "",
                             1},
        CommandLineFaultCase{"read_only_told", Fault::read_only, mosque, "all textures", 1,
                             std::string(read_only_reason), 1},
        CommandLineFaultCase{"last_map_removed_after_start_up", Fault::removed, shantytown,
                             "all textures silent", 0, "", every_table},
        CommandLineFaultCase{"cut_inside_a_record", Fault::cut_short, mosque, "all textures silent",
                             0, "", every_table},
        CommandLineFaultCase{"folder_named_like_an_ibd", Fault::folder_named_like_an_ibd,
                             folder_like_an_ibd, "all textures silent", 0, "", every_table}),
    [](const auto& c) { return std::string(c.param.label); });

} // namespace
} // namespace varnwick::e2e
