// The Linux program as a player runs it: the command-line runs that the
// Windows program is held to under Wine, on the same sample install, and the
// parts of its own: finding the game, letter case, --list, options, the game
// running.
#include "linux/tests/run_program_linux.h"
#include "tests/e2e/name_fields.h"
#include "tests/e2e/sample_expectations.h"
#include "tests/e2e/tree_snapshot.h"
#include "tests/support/command_line_cases.h"
#include "tests/support/ibd_builder.h"
#include "tests/support/temp_dir.h"
#include "tools/sample_install/sample_install.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

namespace varnwick::linux_cli {
namespace {

namespace fs = std::filesystem;
using varnwick::testing::CommandLineCase;
using varnwick::testing::ExpectedBox;

class SampleInstall {
public:
    explicit SampleInstall(const fs::path& root = {})
        : root_(root.empty() ? temp_.path() / "Deus Ex - Invisible War" : root),
          layout_(sample::write_sample_install(root_)), before_(e2e::snapshot_tree(root_)) {}

    const fs::path& root() const { return root_; }
    const fs::path& temp() const { return temp_.path(); }
    const e2e::Tree& before() const { return before_; }
    e2e::Tree now(const std::set<std::string>& left_out = {}) const {
        return e2e::snapshot_tree(root_, left_out);
    }
    e2e::Tree expected_with(const std::set<std::string>& overridden) const {
        return e2e::with_overrides(before_, layout_, e2e::bases_of(e2e::sample_checklist),
                                   overridden);
    }
    // An environment of the test's own: no real home, prefix or Steam.
    std::map<std::string, std::string> environment() const {
        return {{"HOME", (temp_.path() / "home").string()},
                {"WINEPREFIX", (temp_.path() / "no-prefix").string()},
                {"PATH", "/usr/bin:/bin"}};
    }
    ProgramRun run(std::vector<std::string> words) const {
        return run_program(words, environment(), root_);
    }
    ProgramRun run_on_game(const std::vector<std::string>& words) const {
        std::vector<std::string> all{"--game", root_.string()};
        all.insert(all.end(), words.begin(), words.end());
        return run(all);
    }

private:
    varnwick::testing::TempDir temp_;
    fs::path root_;
    sample::Layout layout_;
    e2e::Tree before_;
};

// The words a shell would give for the argument text: split at single blanks.
std::vector<std::string> words_of(const std::string& text) {
    std::vector<std::string> words{""};
    for (const char c : text) {
        if (c == ' ') {
            words.emplace_back();
        } else {
            words.back() += c;
        }
    }
    return words;
}

// What the boxes of one kind print: title and text, a blank line between boxes.
std::string printed(const std::vector<ExpectedBox>& boxes, bool error) {
    std::string text;
    for (const auto& box : boxes) {
        if (box.error == error) {
            text += (text.empty() ? "" : "\n") + box.title + "\n" + box.text + "\n";
        }
    }
    return text;
}

class SharedCommandLine : public ::testing::TestWithParam<CommandLineCase> {};

TEST_P(SharedCommandLine, GivesTheWindowsProgramsResults) {
    const auto& c = GetParam();
    const SampleInstall game;
    const ProgramRun run = game.run_on_game(words_of(c.arguments));
    EXPECT_EQ(run.exit_code, static_cast<int>(c.exit_code));
    // Output that is no terminal carries no progress line.
    EXPECT_EQ(run.out, printed(c.boxes, false));
    EXPECT_EQ(run.err, printed(c.boxes, true));
    const auto expected = c.overridden ? game.expected_with(*c.overridden) : game.before();
    EXPECT_EQ(e2e::describe_differences(expected, game.now()), "");
}

INSTANTIATE_TEST_SUITE_P(Presets, SharedCommandLine,
                         ::testing::ValuesIn(varnwick::testing::command_line_cases),
                         [](const auto& c) { return std::string(c.param.label); });

std::string checklist_lines(const std::set<std::string>& overridden) {
    std::string lines;
    const auto ticks = e2e::ticks_for(overridden);
    for (std::size_t i = 0; i < e2e::sample_checklist.size(); ++i) {
        lines += std::string(ticks[i] ? "[x] " : "[ ] ") + e2e::sample_checklist[i] + "\n";
    }
    return lines;
}

// The words come as bytes of the code page that Presets.ini is written in; the
// name is lowered as the Windows program lowers it there, beyond A-Z too.
TEST(LinuxProgram, LettersBeyondAToZMatchInEitherCase) {
    const SampleInstall game;
    const std::string presets = "\xC4RGER{\r\nRock_Wall01.dds\r\n}\r\nCaf\xE9{\r\nxbrick\r\n}\r\n";
    std::ofstream(game.root() / "Presets.ini", std::ios::binary) << presets;
    auto overridden = varnwick::testing::sample_sets::scanned;
    overridden.insert("Rock_Wall01");
    const ProgramRun argh = game.run_on_game({"\xE4rger"});
    EXPECT_EQ(argh.exit_code, 0) << argh.err;
    // Printed in UTF-8, as the terminal shows it.
    EXPECT_EQ(argh.out, printed({varnwick::testing::applied_box("\xC3\x84RGER")}, false));
    auto expected = game.expected_with(overridden);
    expected["Presets.ini"] = presets;
    EXPECT_EQ(e2e::describe_differences(expected, game.now()), "");
    const ProgramRun cafe = game.run_on_game({"CAF\xC9", "silent"});
    EXPECT_EQ(cafe.exit_code, 0) << cafe.err;
    expected = game.expected_with({});
    expected["Presets.ini"] = presets;
    EXPECT_EQ(e2e::describe_differences(expected, game.now()), "");
}

TEST(LinuxProgram, ListsTheChecklistAfterTheScanAndSaysWhereTheGameIs) {
    const SampleInstall game;
    const ProgramRun run = game.run_on_game({"--list"});
    EXPECT_EQ(run.exit_code, 0);
    EXPECT_EQ(run.out, "Game folder: " + game.root().string() + " (from --game)\n" +
                           checklist_lines(e2e::sample_overridden));
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(e2e::describe_differences(game.before(), game.now()), "");
}

TEST(LinuxProgram, FindsTheGameThroughTheEnvironment) {
    const SampleInstall game;
    auto environment = game.environment();
    environment["VARNWICK_GAME"] = game.root().string();
    const ProgramRun run = run_program({"--list"}, environment, game.root());
    EXPECT_EQ(run.exit_code, 0) << run.err;
    EXPECT_EQ(run.out, "Game folder: " + game.root().string() +
                           " (from the environment variable VARNWICK_GAME)\n" +
                           checklist_lines(e2e::sample_overridden));
}

TEST(LinuxProgram, FindsTheGameThroughASteamLibraryAndAppliesThePreset) {
    const varnwick::testing::TempDir home_parent;
    const fs::path library = home_parent.path() / "home" / ".local" / "share" / "Steam";
    const SampleInstall game(library / "steamapps" / "common" / "Deus Ex Invisible War");
    std::ofstream(library / "steamapps" / "appmanifest_6920.acf")
        << "\"AppState\"\n{\n\t\"appid\"\t\t\"6920\"\n\t\"installdir\"\t\t\"Deus Ex Invisible "
           "War\"\n}\n";
    auto environment = game.environment();
    environment["HOME"] = (home_parent.path() / "home").string();
    const ProgramRun list = run_program({"--list"}, environment, game.root());
    EXPECT_EQ(list.out.substr(0, list.out.find('\n')),
              "Game folder: " + game.root().string() + " (from the Steam library " +
                  library.string() + " (appmanifest_6920.acf))");
    const ProgramRun run = run_program({"city", "lights", "silent"}, environment, game.root());
    EXPECT_EQ(run.exit_code, 0) << run.err;
    EXPECT_EQ(e2e::describe_differences(
                  game.expected_with(varnwick::testing::sample_sets::city_lights_on), game.now()),
              "");
}

TEST(LinuxProgram, AGameNotFoundIsTheErrorPathWithWhereItLooked) {
    const SampleInstall game;
    const ProgramRun run = game.run({"city", "lights"});
    EXPECT_EQ(run.exit_code, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_TRUE(run.err.starts_with("Error!\nCouldn't process presets, please check typing.\n\n"
                                    "Varnwick\nThe game's folder was not found.\n"))
        << run.err;
    EXPECT_NE(run.err.find("VARNWICK_GAME is not set"), std::string::npos);
    EXPECT_EQ(game.run({"city", "lights", "silent"}).err, "");
}

TEST(LinuxProgram, DrawsAProgressLineOnATerminalUnlessSilent) {
    const SampleInstall game;
    const auto words = [&](std::vector<std::string> rest) {
        rest.insert(rest.begin(), {"--game", game.root().string()});
        return rest;
    };
    const ProgramRun run =
        run_program(words({"city", "lights"}), game.environment(), game.root(), true);
    EXPECT_EQ(run.exit_code, 0);
    EXPECT_NE(run.err.find("\rVarnwick:  25%"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("\rVarnwick: 100%\r\n"), std::string::npos) << run.err;
    EXPECT_EQ(run.out, printed({varnwick::testing::applied_box("city lights")}, false));
    const ProgramRun silent =
        run_program(words({"all", "textures", "silent"}), game.environment(), game.root(), true);
    EXPECT_EQ(silent.exit_code, 0);
    EXPECT_EQ(silent.err, "");
}

// Every fixed folder below the game in other letter case, as a Linux copy of
// a Windows install may hold them.
TEST(LinuxProgram, FindsTheGamesFoldersInAnyLetterCase) {
    const SampleInstall game;
    const fs::path root = game.root();
    const std::vector<std::pair<fs::path, fs::path>> renames = {
        {root / "Content/DX2/Maps", root / "Content/DX2/MAPS"},
        {root / "Content/DX2/Bitmaps", root / "Content/DX2/bitmaps"},
        {root / "Content/DX2/Textures", root / "Content/DX2/textures"},
        {root / "Content/DX2", root / "Content/dx2"},
        {root / "Content", root / "content"},
        {root / "System", root / "SYSTEM"},
    };
    for (const auto& [from, to] : renames) {
        fs::rename(from, to);
    }
    const ProgramRun list = game.run_on_game({"--list"});
    EXPECT_EQ(list.out.substr(list.out.find('\n') + 1), checklist_lines(e2e::sample_overridden));
    const ProgramRun run = game.run_on_game({"city", "lights"});
    EXPECT_EQ(run.exit_code, 0) << run.err;
    for (auto it = renames.rbegin(); it != renames.rend(); ++it) {
        fs::rename(it->second, it->first);
    }
    EXPECT_EQ(e2e::describe_differences(
                  game.expected_with(varnwick::testing::sample_sets::city_lights_on), game.now()),
              "");
}

TEST(LinuxProgram, TwoFoldersDifferingOnlyInCaseAreAnErrorNotAGuess) {
    const SampleInstall game;
    fs::create_directories(game.root() / "Content" / "dx2" / "Maps");
    const ProgramRun run = game.run_on_game({"all", "textures"});
    EXPECT_EQ(run.exit_code, 1);
    EXPECT_NE(run.err.find("differ only in letter case"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find((game.root() / "Content" / "DX2").string() + " and " +
                           (game.root() / "Content" / "dx2").string()),
              std::string::npos)
        << run.err;
    fs::remove_all(game.root() / "Content" / "dx2");
    EXPECT_EQ(e2e::describe_differences(game.before(), game.now()), "");
}

TEST(LinuxProgram, AReadOnlyIbdIsReportedWithItsPathAndTheRunFails) {
    const SampleInstall game;
    const fs::path table = game.root() / "Content/DX2/Maps/M1_Seattle_Club.ibd";
    fs::permissions(table,
                    fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    const ProgramRun run = game.run_on_game({"all", "textures"});
    EXPECT_EQ(run.exit_code, 1);
    EXPECT_TRUE(run.err.starts_with("Error!\nCouldn't process presets, please check typing.\n"))
        << run.err;
    EXPECT_NE(run.err.find(table.string() + ": the file is read-only"), std::string::npos)
        << run.err;
    EXPECT_EQ(game.now().at("Content/DX2/Maps/M1_Seattle_Club.ibd"),
              game.before().at("Content/DX2/Maps/M1_Seattle_Club.ibd"));
}

TEST(LinuxProgram, OptionsItDoesNotKnowAreErrorsNeverPresetNames) {
    const SampleInstall game;
    struct Case {
        std::vector<std::string> words;
        std::string err;
    };
    for (const auto& c : {
             Case{{"--silent", "all", "textures"},
                  "varnwick: unknown option \"--silent\" (see varnwick --help)\n"},
             Case{{"all", "textures", "--disable"},
                  "varnwick: \"--disable\" looks like an option, but options go before the preset "
                  "name (use -- before a name that begins with -) (see varnwick --help)\n"},
             Case{{}, "varnwick: no preset name given (see varnwick --help)\n"},
             Case{{"--list", "all"},
                  "varnwick: --list takes no preset name (see varnwick --help)\n"},
         }) {
        const ProgramRun run = game.run_on_game(c.words);
        EXPECT_EQ(run.exit_code, 1);
        EXPECT_EQ(run.err, c.err);
        EXPECT_EQ(run.out, "");
    }
    EXPECT_EQ(e2e::describe_differences(game.before(), game.now()), "");
    const ProgramRun help = game.run({"--help"});
    EXPECT_EQ(help.exit_code, 0);
    EXPECT_TRUE(help.out.starts_with("Usage: varnwick [options] <preset name> [silent] [disable]"));
    EXPECT_EQ(game.run({"--version"}).out, "varnwick " VARNWICK_VERSION "\n");
}

// Names beyond ASCII reach the core in the code page 1252, as Wine hands them
// to varnwick.exe, whichever way Presets.ini was saved: a file name in UTF-8
// on disk, a word typed in a UTF-8 terminal and the preset's name in either
// encoding meet. "Ú" (C3 9A) once matched "Ê" (C3 8A) when both were lowered
// as if their UTF-8 bytes were 1252 (8A is Š, whose small letter is 9A).
TEST(LinuxProgram, NamesBeyondAsciiMeetAsUnderWine) {
    using varnwick::testing::IbdBuilder;
    using varnwick::testing::record_name;
    const std::string utf8_presets =
        "\xC3\x84RGER{\r\nCaf\xC3\xA9.dds\r\n}\r\n\xC3\x8A{\r\n*\r\n}\r\n";
    const std::string presets_1252 = "\xC4RGER{\r\nCaf\xE9.dds\r\n}\r\n\xCA{\r\n*\r\n}\r\n";
    for (const std::string& presets : {utf8_presets, "\xEF\xBB\xBF" + utf8_presets, presets_1252}) {
        const SampleInstall game;
        std::ofstream(game.root() / "Presets.ini", std::ios::binary) << presets;
        std::ofstream(game.root() / "Content/DX2/Bitmaps/Caf\xC3\xA9.dds") << "x";
        const fs::path zurich = game.root() / "Content/DX2/Maps/Z\xC3\xBCrich.ibd";
        std::ofstream(zurich, std::ios::binary)
            << IbdBuilder().texture("Caf\xE9").texture("Rock_Wall01").end().bytes();

        const ProgramRun list = game.run_on_game({"--list"});
        EXPECT_NE(list.out.find("\n[ ] Caf\xC3\xA9.dds\n"), std::string::npos) << list.out;
        const ProgramRun wrong = game.run_on_game({"\xC3\x9A", "silent"});
        EXPECT_EQ(wrong.exit_code, 2) << wrong.err;
        EXPECT_EQ(record_name(varnwick::testing::read_file(zurich), 1), "Rock_Wall01");
        const ProgramRun run = game.run_on_game({"\xC3\xA4rger", "silent"});
        EXPECT_EQ(run.exit_code, 0) << run.err;
        const std::string bytes = varnwick::testing::read_file(zurich);
        EXPECT_EQ(record_name(bytes, 0), "Caf\xE9__overriden");
        EXPECT_EQ(record_name(bytes, 1), "Rock_Wall01");
    }
}

// Every file is written by the path that listed it: a backslash in the game
// folder's name or an IBD's is a byte of the name, never a separator. An IBD
// whose name holds one, which no Windows program can open, is passed over with
// a note on standard error.
TEST(LinuxProgram, TheFilesListedAreTheFilesWritten) {
    const varnwick::testing::TempDir outer;
    const SampleInstall decoy(outer.path() / "bs" / "root");
    const SampleInstall game(outer.path() / "bs\\root");
    const std::string club =
        varnwick::testing::read_file(game.root() / "Content/DX2/Maps/M1_Seattle_Club.ibd");
    const std::set<std::string> odd = {"Content/DX2/Maps/X\\Y.ibd", "Content/DX2/Maps/X/Y.ibd"};
    for (const auto& name : odd) {
        fs::create_directories((game.root() / name).parent_path());
        std::ofstream(game.root() / name, std::ios::binary) << club;
    }
    const ProgramRun run = game.run_on_game({"all", "textures"});
    EXPECT_EQ(run.exit_code, 0) << run.err;
    EXPECT_EQ(run.err, "varnwick: passed over " + game.root().string() +
                           "/Content/DX2/Maps/X\\Y.ibd: a backslash in a file name cannot be "
                           "named on Windows\n");
    EXPECT_EQ(e2e::describe_differences(
                  game.expected_with(varnwick::testing::sample_sets::every_texture), game.now(odd)),
              "");
    for (const auto& name : odd) {
        EXPECT_EQ(varnwick::testing::read_file(game.root() / name), club) << name;
    }
    EXPECT_EQ(e2e::describe_differences(decoy.before(), decoy.now()), "");
    EXPECT_EQ(game.run_on_game({"all", "textures", "silent"}).err, "");
}

// An IBD whose name Wine hands over with characters 1252 lacks is one that
// varnwick.exe cannot open, so that its run fails before any write: the
// Linux program fails as well, naming the file, and writes nothing.
TEST(LinuxProgram, AnIbdThatVarnwickExeCannotOpenFailsTheRunBeforeAnyWrite) {
    const SampleInstall game;
    const fs::path omega = game.root() / "Content/DX2/Maps/\xCE\xA9mega.ibd";
    fs::copy_file(game.root() / "Content/DX2/Maps/M1_Seattle_Club.ibd", omega);
    const ProgramRun run = game.run_on_game({"all", "textures"});
    EXPECT_EQ(run.exit_code, 1);
    EXPECT_NE(run.err.find("\n    " + omega.string() + "\n"), std::string::npos) << run.err;
    auto before = game.before();
    before["Content/DX2/Maps/\xCE\xA9mega.ibd"] = before.at("Content/DX2/Maps/M1_Seattle_Club.ibd");
    EXPECT_EQ(e2e::describe_differences(before, game.now()), "");
}

// Waits until the stand-in runs `program` (after its exec), a state that stays.
bool wait_for_exec(int pid, const std::string& first_word) {
    for (int i = 0; i < 2000; ++i) {
        std::ifstream in("/proc/" + std::to_string(pid) + "/cmdline", std::ios::binary);
        std::string word;
        std::getline(in, word, '\0');
        if (word == first_word) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
}

TEST(LinuxProgram, RefusesToWriteWhileTheGameRuns) {
    const SampleInstall game;
    const fs::path stand_in = game.root() / "System" / "DX2Main";
    fs::copy_file("/bin/sleep", stand_in);
    std::string z_path = "Z:" + (game.root() / "System" / "DX2.exe").string();
    for (char& c : z_path) {
        c = c == '/' ? '\\' : c;
    }
    struct Case {
        fs::path program;
        std::vector<std::string> words;
        std::string shown;
    };
    // The executable below the game's folder, and a Wine process whose
    // command line names the game by its Windows path.
    for (const auto& c : {Case{stand_in, {stand_in.string(), "1000"}, stand_in.string()},
                          Case{"/bin/sleep", {z_path, "1000"}, z_path}}) {
        const StandIn process(c.program, c.words);
        ASSERT_TRUE(wait_for_exec(process.pid(), c.words.front()));
        const ProgramRun run = game.run_on_game({"all", "textures"});
        EXPECT_EQ(run.exit_code, 1);
        EXPECT_NE(
            run.err.find("The game is running, so its IBD files were left alone:\n    process " +
                         std::to_string(process.pid()) + " ("),
            std::string::npos)
            << run.err;
        EXPECT_NE(run.err.find(c.shown), std::string::npos) << run.err;
        EXPECT_EQ(game.run_on_game({"all", "textures", "silent"}).err, "");
        EXPECT_EQ(e2e::describe_differences(game.before(), game.now({"System/DX2Main"})), "");
    }
    // Once it has ended, the same run goes ahead.
    const ProgramRun run = game.run_on_game({"all", "textures", "silent"});
    EXPECT_EQ(run.exit_code, 0) << run.err;
    EXPECT_EQ(
        e2e::describe_differences(game.expected_with(varnwick::testing::sample_sets::every_texture),
                                  game.now({"System/DX2Main"})),
        "");
}

// What only looks at the game's folder or works in it is no game: a `tail -f`
// of a log there, a program with the folder among its words, and one whose
// working folder is the game's while its executable lies elsewhere (a shell
// or a file manager open there holds no IBD).
TEST(LinuxProgram, WhatOnlyTouchesTheGamesFolderIsNoGame) {
    const SampleInstall game;
    const fs::path log = game.root() / "System" / "game.log";
    std::ofstream(log) << "started\n";
    const StandIn tail("/usr/bin/tail", {"/usr/bin/tail", "-f", log.string()});
    const StandIn shell("/bin/sh", {"/bin/sh", "-c", "sleep 1000; :", game.root().string()});
    const StandIn worker("/bin/sleep", {"/bin/sleep", "1000"}, game.root() / "System");
    ASSERT_TRUE(wait_for_exec(tail.pid(), "/usr/bin/tail"));
    ASSERT_TRUE(wait_for_exec(shell.pid(), "/bin/sh"));
    ASSERT_TRUE(wait_for_exec(worker.pid(), "/bin/sleep"));
    const ProgramRun run = game.run_on_game({"all", "textures", "silent"});
    EXPECT_EQ(run.exit_code, 0) << run.err;
    EXPECT_EQ(
        e2e::describe_differences(game.expected_with(varnwick::testing::sample_sets::every_texture),
                                  game.now({"System/game.log"})),
        "");
}

// A script in the game's folder that starts the program is its parent, not
// the game.
TEST(LinuxProgram, TheProcessesThatStartedItAreNoGame) {
    const SampleInstall game;
    const fs::path script = game.root() / "System" / "apply.sh";
    const fs::path code = game.temp() / "exit-code";
    std::ofstream(script) << "#!/bin/sh\ncd '" << game.root().string()
                          << "'\n'" VARNWICK_LINUX_PROGRAM "' --game . all textures silent\n"
                          << "echo $? > '" << code.string() << "'\n";
    fs::permissions(script, fs::perms::owner_exec, fs::perm_options::add);
    ASSERT_EQ(std::system(("'" + script.string() + "'").c_str()), 0);
    EXPECT_EQ(varnwick::testing::read_file(code), "0\n");
    EXPECT_EQ(
        e2e::describe_differences(game.expected_with(varnwick::testing::sample_sets::every_texture),
                                  game.now({"System/apply.sh"})),
        "");
}

} // namespace
} // namespace varnwick::linux_cli
