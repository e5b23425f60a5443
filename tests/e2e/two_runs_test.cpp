// Two runs of the program at once on one install (the window and the command
// line, two windows), on maps of a texture pack's size: the second waits for
// the first, shows it, and the files end as the one run followed by the
// other. Either the first run is held right after its first name write,
// through the test-only hook that the environment turns on
// (ibd/held_write_hook.h), or both are started at the same moment; or the
// Maps folder is changed while the first is held, and the window that waits
// works on the folder as it is then. The window beside the Linux program is
// driven from linux/tests/two_runs.sh.
#include "ibd/held_write_hook.h"
#include "ibd/install_lock.h"

#include "tests/e2e/checklist.h"
#include "tests/e2e/environment.h"
#include "tests/e2e/message_box.h"
#include "tests/e2e/name_fields.h"
#include "tests/e2e/program.h"
#include "tests/e2e/sample_expectations.h"
#include "tests/e2e/sample_game.h"
#include "tests/e2e/varnwick_windows.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <set>
#include <string>

namespace varnwick::e2e {
namespace {

// 150 maps of 3,000 records, as a full pack's install has.
const sample::Options pack_scale{.filler_maps = 150, .filler_records = 3000};

constexpr int no_textures = 0; // in the preset selector
constexpr int all_textures = 1;

const std::string waiting_line = "Another run of Varnwick is working on this game's files. "
                                 "Waiting for it to end (at most 60 seconds)...";

// The folder where a held run says that it stopped, and where the test lets
// it go on; the run is let go at the latest when the hold ends.
class WriteHold {
public:
    // Programs started while this lives are held after their first write.
    EnvironmentSetting hold_programs() const {
        return EnvironmentSetting(held_write_variable, folder_.text());
    }
    bool held() const { return std::filesystem::exists(folder_.path() / held_write_held_file); }
    void let_go() const { std::ofstream(folder_.path() / held_write_go_file).put('\n'); }
    ~WriteHold() { let_go(); }

private:
    testing::TempDir folder_;
};

class TwoRuns : public ::testing::Test {
protected:
    TwoRuns() : game(pack_scale) {}

    // The window on the install, once its reference scan has ended.
    Window start_window(std::optional<Program>& program) {
        program.emplace(command_line_for(""), game.root());
        const Window main = program->wait_for_window(main_window_class, 60s);
        EXPECT_TRUE(main) << "no main window appeared";
        EXPECT_TRUE(first_operation_ends_without_box(*program, main));
        return main;
    }

    static void expect_idle(const Program& program, const Window& main) {
        EXPECT_EQ(settle(program, main), Settled::idle);
    }

    // Each stays until the held run is let go.
    bool wait_until_held(const WriteHold& hold) {
        return poll_until([&] { return hold.held(); }, 120s, 10ms);
    }
    // A command line stopped after its first name write, until `hold` lets go.
    bool start_held_command_line(std::optional<Program>& command_line, const WriteHold& hold,
                                 const std::string& text) {
        {
            const auto held = hold.hold_programs();
            command_line.emplace(command_line_for(text), game.root());
        }
        return wait_until_held(hold);
    }
    // The command line writes the wait into its progress window's title.
    static bool command_line_says_it_waits(const Program& program) {
        const Window progress = program.wait_for_window(progress_window_class, 60s);
        return progress &&
               poll_until([&] { return progress.caption_now() == waiting_line; }, 60s, 10ms);
    }

    SampleGame game;
};

TEST_F(TwoRuns, ACommandLineRunWaitsForTheWindowsPresetThenRunsAfterIt) {
    const WriteHold hold;
    std::optional<Program> window;
    Window main;
    {
        const auto held = hold.hold_programs();
        main = start_window(window);
    }
    ASSERT_TRUE(main);
    apply_preset(main, all_textures);
    ASSERT_TRUE(wait_until_held(hold)) << "the window's preset never wrote";

    const Program command_line(command_line_for("no textures silent"), game.root());
    EXPECT_TRUE(command_line_says_it_waits(command_line));
    hold.let_go();
    EXPECT_EQ(command_line.wait_for_exit(120s), 0u);
    expect_idle(*window, main);
    EXPECT_EQ(describe_differences(game.expected_with({}), game.now()), "");
}

TEST_F(TwoRuns, TheWindowsPresetWaitsBusyForACommandLineRunThenRunsAfterIt) {
    std::optional<Program> window;
    const Window main = start_window(window);
    ASSERT_TRUE(main);
    const WriteHold hold;
    std::optional<Program> command_line;
    ASSERT_TRUE(start_held_command_line(command_line, hold, "all textures silent"))
        << "the command line never wrote";

    const auto before = operation_counts(main);
    apply_preset(main, no_textures);
    EXPECT_TRUE(waits_busy_for_another_run(main, before));
    hold.let_go();
    EXPECT_EQ(command_line->wait_for_exit(120s), 0u);
    expect_idle(*window, main);
    EXPECT_EQ(describe_differences(game.expected_with({}), game.now()), "");
    EXPECT_EQ(Checklist(*window, main.child(layout::id_checklist)).ticks(), ticks_for({}));
}

TEST_F(TwoRuns, TwoWindowsTakeTurnsWithTheirPresets) {
    const WriteHold hold;
    std::optional<Program> first;
    std::optional<Program> second;
    Window first_main;
    {
        const auto held = hold.hold_programs();
        first_main = start_window(first);
    }
    const Window second_main = start_window(second);
    ASSERT_TRUE(first_main && second_main);

    apply_preset(first_main, all_textures);
    ASSERT_TRUE(wait_until_held(hold)) << "the first window's preset never wrote";
    const auto before = operation_counts(second_main);
    apply_preset(second_main, no_textures);
    EXPECT_TRUE(waits_busy_for_another_run(second_main, before));
    hold.let_go();
    expect_idle(*first, first_main);
    expect_idle(*second, second_main);
    EXPECT_EQ(describe_differences(game.expected_with({}), game.now()), "");
}

// Two windows' presets clicked at the same moment, a few times over: which
// one gets the first turn is not fixed, but the files always end as the one
// run followed by the other, never as a mix.
TEST_F(TwoRuns, TwoWindowsPresetsClickedTogetherEndAsOneAfterTheOther) {
    std::optional<Program> first;
    std::optional<Program> second;
    const Window first_main = start_window(first);
    const Window second_main = start_window(second);
    ASSERT_TRUE(first_main && second_main);
    const Tree all_last = game.expected_with(bases_of(sample_checklist));
    const Tree none_last = game.expected_with({});

    for (int round = 0; round < 3; ++round) {
        const bool first_applies_all = round % 2 == 0;
        apply_preset(first_main, first_applies_all ? all_textures : no_textures);
        apply_preset(second_main, first_applies_all ? no_textures : all_textures);
        expect_idle(*first, first_main);
        expect_idle(*second, second_main);
        const Tree now = game.now();
        EXPECT_TRUE(now == all_last || now == none_last)
            << "round " << round << ", the files are those of neither order; against 'no "
            << "textures' last:\n"
            << describe_differences(none_last, now);
    }
}

// A window's tick that cannot get its turn is taken back, with a box that
// says why, and writes nothing; the run that held the lock then ends as usual.
TEST_F(TwoRuns, AWindowsTickThatWaitsTooLongIsTakenBackWithABox) {
    std::optional<Program> window;
    Window main;
    {
        const EnvironmentSetting short_wait(lock_wait_variable, "300");
        main = start_window(window);
    }
    ASSERT_TRUE(main);
    const WriteHold hold;
    std::optional<Program> command_line;
    ASSERT_TRUE(start_held_command_line(command_line, hold, "all textures silent"))
        << "the command line never wrote";
    const Tree frozen = game.now();

    const Checklist list(*window, main.child(layout::id_checklist));
    const int entry = 0; // CP_Concrete_Wall01.dds, unticked and plain
    ASSERT_FALSE(list.ticked(entry));
    list.click_check_box(entry);
    const std::optional<Window> box = wait_for_message_box(*window);
    ASSERT_TRUE(box) << "no box about the other run";
    const auto seen = read_message_box(*box);
    EXPECT_EQ(seen.title, "Varnwick");
    EXPECT_NE(seen.text.find("Another run of Varnwick has been working on this game's files for "
                             "more than 1 second, so this run did not touch them."),
              std::string::npos)
        << seen.text;
    answer_ok(*box);
    expect_idle(*window, main);
    EXPECT_FALSE(list.ticked(entry)) << "the checklist shows a tick that no file has";
    EXPECT_EQ(describe_differences(frozen, game.now()), "");

    hold.let_go();
    EXPECT_EQ(command_line->wait_for_exit(120s), 0u);
    EXPECT_EQ(describe_differences(game.expected_with(bases_of(sample_checklist)), game.now()), "");
}

// A change of the Maps folder while the first run holds the lock: `prepare`
// before it starts, `change` once it is held, and `expect` makes the tree
// that the test expects (the second run's) match the change. The held run
// has its first map open, which Windows lets no one rename or remove, so the
// changes are made to the second map and to new ones; the first map's are
// the Linux tests' (linux/tests/two_runs.sh).
struct MapsChange {
    const char* name;
    std::function<void(const std::filesystem::path& maps)> prepare;
    std::function<void(const std::filesystem::path& maps)> change;
    std::function<void(Tree& expected, const Tree& before)> expect;
    // How the held run ends: on its error path where a map it listed is gone
    // by the time it comes to it. None for a removed map: Windows removes a
    // file only once the last handle is closed, and whether the held run may
    // still open it meanwhile is the system's to say.
    std::optional<std::uint32_t> held_exit = 0u;
};

void PrintTo(const MapsChange& change, std::ostream* os) {
    *os << change.name;
}

const std::string maps_prefix = std::string(sample::maps_folder) + "/";
const std::string mosque = "M2_Cairo_Mosque.ibd";
const std::string trier = "M3_Germany_Trier.IBD";

void write_bytes(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void rename_in_tree(Tree& tree, const std::string& from, const std::string& to) {
    auto node = tree.extract(maps_prefix + from);
    node.key() = maps_prefix + to;
    tree.insert(std::move(node));
}

void set_writable(const std::filesystem::path& file, bool writable) {
    std::filesystem::permissions(file, std::filesystem::perms::owner_write,
                                 writable ? std::filesystem::perm_options::add
                                          : std::filesystem::perm_options::remove);
}

using Maps = const std::filesystem::path&;

const MapsChange maps_changes[] = {
    {"NoChange", {}, {}, {}},
    // As Windows replaces a file that is open: the old one renamed away.
    {"ReplacedByANewFile",
     {},
     [](Maps maps) {
         const std::string bytes = testing::read_file(maps / mosque);
         std::filesystem::rename(maps / mosque, maps / (mosque + ".old"));
         write_bytes(maps / mosque, bytes);
     },
     [](Tree& tree, const Tree& before) {
         tree[maps_prefix + mosque + ".old"] = before.at(maps_prefix + mosque);
     }},
    {"AddedFirst",
     {},
     [](Maps maps) { write_bytes(maps / "A_Added.ibd", testing::read_file(maps / mosque)); },
     [](Tree& tree, const Tree&) {
         tree[maps_prefix + "A_Added.ibd"] = tree.at(maps_prefix + mosque);
     }},
    {"AddedBetween",
     {},
     [](Maps maps) { write_bytes(maps / "M2_Added.ibd", testing::read_file(maps / mosque)); },
     [](Tree& tree, const Tree&) {
         tree[maps_prefix + "M2_Added.ibd"] = tree.at(maps_prefix + mosque);
     }},
    {"Removed",
     {},
     [](Maps maps) { std::filesystem::remove(maps / mosque); },
     [](Tree& tree, const Tree&) { tree.erase(maps_prefix + mosque); },
     std::nullopt},
    {"Renamed",
     {},
     [](Maps maps) { std::filesystem::rename(maps / mosque, maps / "Z_Renamed.ibd"); },
     [](Tree& tree, const Tree&) { rename_in_tree(tree, mosque, "Z_Renamed.ibd"); },
     1u},
    {"RenamedInLetterCase",
     {},
     [](Maps maps) {
         // In two steps, as Windows renames a name in letter case alone.
         std::filesystem::rename(maps / mosque, maps / "renaming.part");
         std::filesystem::rename(maps / "renaming.part", maps / "m2_cairo_mosque.ibd");
     },
     [](Tree& tree, const Tree&) { rename_in_tree(tree, mosque, "m2_cairo_mosque.ibd"); }},
    {"MadeWritable",
     [](Maps maps) { set_writable(maps / trier, false); },
     [](Maps maps) { set_writable(maps / trier, true); },
     {}},
};

class TwoRunsWithTheMapsChanged : public TwoRuns,
                                  public ::testing::WithParamInterface<MapsChange> {};

// The window lists the maps anew for each operation: it waits for the held
// run whatever changed, then works on the folder as it is.
TEST_P(TwoRunsWithTheMapsChanged, TheWindowsPresetWaitsThenWorksOnTheFolderAsItIsNow) {
    const MapsChange& change = GetParam();
    const std::filesystem::path maps = game.root() / sample::maps_folder;
    if (change.prepare) {
        change.prepare(maps);
    }
    std::optional<Program> window;
    const Window main = start_window(window);
    ASSERT_TRUE(main);
    const WriteHold hold;
    std::optional<Program> command_line;
    ASSERT_TRUE(start_held_command_line(command_line, hold, "all textures silent"))
        << "the command line never wrote";
    if (change.change) {
        change.change(maps);
    }

    const auto before = operation_counts(main);
    apply_preset(main, no_textures);
    EXPECT_TRUE(waits_busy_for_another_run(main, before));
    hold.let_go();
    const auto held_exit = command_line->wait_for_exit(120s);
    ASSERT_TRUE(held_exit) << "the held run never ended";
    if (change.held_exit) {
        EXPECT_EQ(*held_exit, *change.held_exit);
    }
    expect_idle(*window, main);
    Tree expected = game.expected_with({});
    if (change.expect) {
        change.expect(expected, game.before());
    }
    EXPECT_EQ(describe_differences(expected, game.now()), "");
}

INSTANTIATE_TEST_SUITE_P(Changes, TwoRunsWithTheMapsChanged, ::testing::ValuesIn(maps_changes),
                         [](const auto& c) { return std::string(c.param.name); });

} // namespace
} // namespace varnwick::e2e
