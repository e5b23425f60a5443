// --tick and --untick as a player runs them on the sample install: each named
// texture set in every IBD, twins together; names that match nothing; each
// failure; the dry run and the quiet run.
#include "ibd/install_lock_linux.h"
#include "linux/tests/program_fixture.h"
#include "linux/tests/run_program_linux.h"
#include "presets/messages.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace varnwick::linux_cli {
namespace {

using varnwick::testing::sample_sets::scanned;

// The whole standard output of such a run, line end included, as it is compared for equality.
std::string nothing_to_change(const SampleInstall& game) {
    return "Nothing needed a change: no IBD file names these textures in the other form (game "
           "folder: " +
           game.root().string() + ")\n";
}

// `turned_on` and `turned_off` hold base names without extension and say what should change, not
// what was asked for. AlreadyTicked asks for a tick, yet both its sets are empty.
struct TickCase {
    const char* label;
    std::vector<std::string> words;
    std::set<std::string> turned_on;
    std::set<std::string> turned_off;
};

// Used by the TEST_P below only. Its tests register as Linux/Ticks, so the plain TEST(Ticks, ...)
// ones further down do not clash with it.
class Ticks : public ::testing::TestWithParam<TickCase> {};

// The files end with exactly the textures asked for changed, --list shows
// their ticks, and the summary counts what the files show.
TEST_P(Ticks, SetEachNamedTextureInEveryIbd) {
    const auto& c = GetParam();
    const SampleInstall game;
    // Starts as the textures that are on in a fresh sample and becomes the set expected after the
    // run.
    auto overridden = scanned;
    std::set<std::string> named;
    for (const auto& base : c.turned_on) {
        overridden.insert(base);
    }
    for (const auto& base : c.turned_off) {
        overridden.erase(base);
    }
    // Every word that is not an option is a texture name. `named` limits which textures may differ
    // at all, while `overridden` gives the state they should have. In BothInOneRun, `named` holds
    // three bases; two are added to `overridden` and the third is taken out.
    for (const auto& word : c.words) {
        if (!word.starts_with("--")) {
            named.insert(e2e::base_of(word));
        }
    }
    const ProgramRun run = game.run_on_game(c.words);
    EXPECT_EQ(run.exit_code, 0) << run.err;
    EXPECT_EQ(run.err, "");
    // Compares the whole install, so a change to a texture nobody named fails as well.
    EXPECT_EQ(e2e::describe_differences(game.expected_with_only(named, overridden), game.now()),
              "");
    // With no change expected, the run has a sentence of its own instead of a summary with zeros.
    // Otherwise the summary is worked out from the files before and after, so a wrong count in the
    // program cannot confirm itself.
    EXPECT_EQ(run.out, overridden == scanned
                           ? nothing_to_change(game)
                           : summary_of(game.before(), game.now(), game.root().string()));
    // A new process, so the ticks it prints come from what the first run left on disk.
    const ProgramRun list = game.run_on_game({"--list"});
    const auto ticks = e2e::ticks_for(overridden);
    // The ticks, the names and the folders are parallel lists: entry i of each belongs to the same
    // texture.
    for (std::size_t i = 0; i < e2e::sample_checklist.size(); ++i) {
        const std::string line = std::string(ticks[i] ? "[x] " : "[ ] ") +
                                 e2e::sample_checklist[i] + "  (" +
                                 e2e::sample_checklist_folders[i] + ")\n";
        EXPECT_NE(list.out.find(line), std::string::npos) << line << list.out;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Linux, Ticks,
    ::testing::Values(
        TickCase{"TickOne", {"--tick", "Rock_Wall01.dds"}, {"Rock_Wall01"}, {}},
        TickCase{"UntickOne", {"--untick", "Neon_Sign_Bar.DDS"}, {}, {"Neon_Sign_Bar"}},
        TickCase{"BothInOneRun",
                 {"--tick", "Rock_Wall01.dds", "CP_Concrete_Wall01.dds", "--untick",
                  "Sky_Cairo_Dusk.dds"},
                 {"Rock_Wall01", "CP_Concrete_Wall01"},
                 {"Sky_Cairo_Dusk"}},
        // Set, not flipped: a texture already as asked stays so.
        TickCase{"AlreadyTicked", {"--tick", "Metal_Grate_Floor.dds"}, {}, {}},
        TickCase{"AlreadyUnticked", {"--untick", "Rock_Wall01.dds"}, {}, {}},
        TickCase{
            "SameNameTwice", {"--tick", "Rock_Wall01.dds", "Rock_Wall01.dds"}, {"Rock_Wall01"}, {}},
        // HUD_Font_Large.dds in english and french: one texture, one tick.
        TickCase{"Twins", {"--tick", "HUD_Font_Large.dds"}, {"HUD_Font_Large"}, {}}),
    [](const auto& c) { return std::string(c.param.label); });

// A name that matches no entry exactly stops the run before any IBD is read,
// also beside names that match.
TEST(Ticks, NamesThatMatchNoTextureWriteNothingAndExitTwo) {
    // One install serves all the cases, because no run here may write to it.
    const SampleInstall game;
    struct Case {
        std::vector<std::string> words;
        std::string err;
    };
    // A name that differs only in letter case gets the right spelling in its message; one without
    // its extension is simply missing.
    const std::string case_line =
        "varnwick: no custom texture named \"rock_wall01.dds\": \"Rock_Wall01.dds\" differs from "
        "it in letter case, and names must match exactly\n";
    const std::string missing_line =
        "varnwick: no custom texture named \"Rock_Wall01\" (varnwick --list prints them)\n";
    // The last case puts two good names beside two bad ones. Both bad names are reported, in the
    // order given, and the good ones are not applied either.
    for (const auto& c : {Case{{"--tick", "rock_wall01.dds"}, case_line},
                          Case{{"--tick", "Rock_Wall01"}, missing_line},
                          Case{{"--tick", "Sky_Cairo_Dusk.dds", "--untick", "Neon_Sign_Bar.DDS",
                                "rock_wall01.dds", "Rock_Wall01"},
                               case_line + missing_line}}) {
        const ProgramRun run = game.run_on_game(c.words);
        EXPECT_EQ(run.exit_code, 2);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, c.err);
        EXPECT_EQ(e2e::describe_differences(game.before(), game.now()), "");
        // Quiet holds back even the error text, so the exit code 2 is all a caller has to go by.
        auto quiet = c.words;
        quiet.insert(quiet.begin(), "--quiet");
        const ProgramRun quiet_run = game.run_on_game(quiet);
        EXPECT_EQ(quiet_run.exit_code, 2);
        EXPECT_EQ(quiet_run.out + quiet_run.err, "");
    }
}

TEST(Ticks, OneTextureAskedForWithBothTicksIsAnErrorBeforeAnyWrite) {
    sample::Options options;
    // The second run names Rock_Wall01 under both .dds and .DDS, so the sample is built with its
    // disagreeing twins.
    options.disagreeing_twins = true;
    const SampleInstall game({}, options);
    // The same name on both sides. This exits with 1, unlike a name that matches nothing, which
    // exits with 2.
    const ProgramRun same =
        game.run_on_game({"--tick", "Rock_Wall01.dds", "--untick", "Rock_Wall01.dds"});
    EXPECT_EQ(same.exit_code, 1);
    EXPECT_EQ(same.err, "varnwick: \"Rock_Wall01.dds\" is named by both --tick and --untick\n");
    // Two different names of one texture, so comparing the words alone would not find the
    // conflict. The message puts the ticked name first, although --untick comes first in the
    // words.
    const ProgramRun twins =
        game.run_on_game({"--untick", "Rock_Wall01.DDS", "--tick", "Rock_Wall01.dds"});
    EXPECT_EQ(twins.exit_code, 1);
    EXPECT_EQ(twins.err, "varnwick: \"Rock_Wall01.dds\" and \"Rock_Wall01.DDS\" are one texture: "
                         "it cannot be both ticked and unticked\n");
    EXPECT_EQ(e2e::describe_differences(game.before(), game.now()), "");
}

// The dry run tells what the real run then does and writes nothing; the
// quiet run does it and prints nothing.
TEST(Ticks, DryRunAndQuietRun) {
    const std::vector<std::string> words{"--tick", "Rock_Wall01.dds", "--untick",
                                         "Neon_Sign_Bar.DDS"};
    // Works on a copy, so `words` stays the same for both runs, which then differ only in the
    // option in front.
    const auto with = [&](const std::string& option) {
        auto all = words;
        all.insert(all.begin(), option);
        return all;
    };
    const SampleInstall game;
    // The dry run must come first and be checked before the quiet one, which changes this same
    // install.
    const ProgramRun dry = game.run_on_game(with("--dry-run"));
    EXPECT_EQ(dry.exit_code, 0) << dry.err;
    EXPECT_EQ(e2e::describe_differences(game.before(), game.now()), "");
    const ProgramRun quiet = game.run_on_game(with("--quiet"));
    EXPECT_EQ(quiet.exit_code, 0);
    EXPECT_EQ(quiet.out + quiet.err, "");
    auto overridden = scanned;
    overridden.insert("Rock_Wall01");
    overridden.erase("Neon_Sign_Bar");
    EXPECT_EQ(
        e2e::describe_differences(
            game.expected_with_only({"Rock_Wall01", "Neon_Sign_Bar"}, overridden), game.now()),
        "");
    // Checked last because the figures come from the files as the real run left them: what the dry
    // run foretold has to equal what was then done. The last argument asks for the dry run's
    // wording.
    EXPECT_EQ(dry.out, summary_of(game.before(), game.now(), game.root().string(), true) +
                           "Dry run: no file was written.\n");
}

// Each failure stops the run with exit 1 and its cause; none leaves a byte
// changed but those written before it, which the message names.
TEST(Ticks, EachFailureExitsOneWithItsCause) {
    const std::vector<std::string> words{"--tick", "Rock_Wall01.dds", "CP_Concrete_Wall01.dds"};
    {
        const SampleInstall game;
        const fs::path table = game.root() / "Content/DX2/Maps/M1_Seattle_Club.ibd";
        // Takes the write permission from owner, group and others, which the program reports as a
        // read-only file.
        fs::permissions(table,
                        fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                        fs::perm_options::remove);
        const ProgramRun run = game.run_on_game(words);
        EXPECT_EQ(run.exit_code, 1);
        EXPECT_TRUE(run.err.starts_with("The run stopped at this IBD file:\n    " + table.string() +
                                        ": the file is read-only\n"))
            << run.err;
        // Only this file is compared: other IBDs may rightly have been written before the run
        // stopped here.
        EXPECT_EQ(game.now().at("Content/DX2/Maps/M1_Seattle_Club.ibd"),
                  game.before().at("Content/DX2/Maps/M1_Seattle_Club.ibd"));
        // The file is still read-only, so this run fails too, but shows it by its exit code alone.
        const ProgramRun quiet = game.run_on_game({"--quiet", "--untick", "Neon_Sign_Bar.DDS"});
        EXPECT_EQ(quiet.exit_code, 1);
        EXPECT_EQ(quiet.out + quiet.err, "");
    }
    {
        // Another run holds the install's lock on every IBD longer than the wait.
        const SampleInstall game;
        // (An IBD that is marked read-only cannot be locked, and no run locks it.)
        std::vector<std::unique_ptr<LinuxInstallLock>> locks;
        // The test itself plays the other run: each lock taken stays in `locks`, and so is held,
        // until the block ends. A file whose lock is not taken is dropped from the list.
        for (const auto& file : fs::directory_iterator(game.root() / "Content/DX2/Maps")) {
            locks.push_back(std::make_unique<LinuxInstallLock>());
            if (locks.back()->try_lock(file.path().string()) != LockTry::taken) {
                locks.pop_back();
            }
        }
        // With no lock held the program would meet no obstacle, and the checks below would fail
        // for a misleading reason.
        ASSERT_FALSE(locks.empty());
        auto environment = game.environment();
        // Has to go into this map, as the program sees no variable of the test's own.
        environment[lock_wait_variable] = "100";
        // run_program is called directly because of the changed environment, so the game's folder
        // is named here by hand.
        std::vector<std::string> all{"--game", game.root().string()};
        all.insert(all.end(), words.begin(), words.end());
        const ProgramRun run = run_program(all, environment, game.root());
        EXPECT_EQ(run.exit_code, 1);
        EXPECT_NE(run.err.find(std::string(phrase_other_run)), std::string::npos) << run.err;
        // Here the whole install must be unchanged, unlike in the read-only case: a run that
        // cannot get its locks writes nothing, not even to the first file.
        EXPECT_EQ(e2e::describe_differences(game.before(), game.now()), "");
    }
    {
        const SampleInstall game;
        // This folder is not made by the test. game.run is used so that the only --game is the
        // wrong one.
        const ProgramRun run =
            game.run({"--game", (game.temp() / "elsewhere").string(), "--tick", "Rock_Wall01.dds"});
        EXPECT_EQ(run.exit_code, 1);
        // Asks only that some cause is given and leaves its wording open.
        EXPECT_NE(run.err, "");
        EXPECT_EQ(e2e::describe_differences(game.before(), game.now()), "");
    }
}

// Options that do not go with a tick run are refused before anything is read.
TEST(Ticks, WordsThatDoNotFitAreUsageErrors) {
    const SampleInstall game;
    struct Case {
        std::vector<std::string> words;
        std::string err;
    };
    // In the second case --dry-run follows --untick directly: it is read as an option, not as a
    // texture name, so the name is missing. In the last case "--" ends the list of textures, which
    // makes "city" a preset name, and a tick run takes none.
    for (const auto& c : {
             Case{{"--tick"}, "varnwick: --tick needs a texture name (see varnwick --help)\n"},
             Case{{"--untick", "--dry-run"},
                  "varnwick: --untick needs a texture name (see varnwick --help)\n"},
             Case{{"--quiet", "city", "lights"},
                  "varnwick: --quiet goes with --tick and --untick only (see varnwick --help)\n"},
             Case{{"--list", "--tick", "Rock_Wall01.dds"},
                  "varnwick: --tick and --list go alone (see varnwick --help)\n"},
             Case{{"--tick", "Rock_Wall01.dds", "--", "city"},
                  "varnwick: --tick and --untick take texture names, no preset name (see "
                  "varnwick --help)\n"},
         }) {
        const ProgramRun run = game.run_on_game(c.words);
        EXPECT_EQ(run.exit_code, 1);
        EXPECT_EQ(run.err, c.err);
    }
    // One look after the loop covers all five runs, since a write by an earlier one would still
    // show.
    EXPECT_EQ(e2e::describe_differences(game.before(), game.now()), "");
}

} // namespace
} // namespace varnwick::linux_cli
