// The Linux program as a player runs it: the command-line runs that the
// Windows program is held to under Wine, on the same sample install, and the
// parts of its own: finding the game, letter case, --list, options, the game
// running.
#include "linux/tests/program_fixture.h"
#include "linux/tests/run_program_linux.h"
#include "tests/support/ibd_builder.h"
#include "tests/support/latin1_lower.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <thread>

namespace varnwick::linux_cli {
namespace {

using varnwick::testing::CommandLineCase;
using varnwick::testing::latin1_lower;

class SharedCommandLine : public ::testing::TestWithParam<CommandLineCase> {};

// The Windows program's cases, as the Linux program words them: its own line
// for each result box, a summary counted from the files, the typing error
// alone, and the name and the presets where none matched.
TEST_P(SharedCommandLine, GivesTheWindowsProgramsResultsInItsOwnWords) {
    const auto& c = GetParam();
    const SampleInstall game;
    const ProgramRun run = game.run_on_game(words_of(c.arguments));
    EXPECT_EQ(run.exit_code, static_cast<int>(c.exit_code));
    const auto expected = c.overridden ? game.expected_with(*c.overridden) : game.before();
    EXPECT_EQ(e2e::describe_differences(expected, game.now()), "");
    const bool silent = latin1_lower(c.arguments).find("silent") != std::string::npos;
    std::string out;
    std::string err;
    for (const auto& box : c.boxes) {
        const std::string name =
            box.text.substr(box.text.find(": ") + 2, box.text.find(". ") - box.text.find(": ") - 2);
        if (box.error) {
            err += typing_error;
        } else if (box.title == "Preset disabled") {
            out += c.overridden ? removed_line(name) : not_removed_line(name);
        } else {
            out += applied_line(name);
        }
    }
    if (!silent && c.exit_code == 0) {
        out += c.overridden
                   ? summary_of(game.before(), game.now(), game.root().string())
                   : "No IBD file was changed (game folder: " + game.root().string() + ")\n";
    }
    if (!silent && c.exit_code == 2) {
        err += "varnwick: no preset named \"" + latin1_lower(c.arguments) + "\" in " +
               (game.root() / "Presets.ini").string() +
               "; its presets are: no textures, all textures, city lights, Seattle Streets\n";
    }
    // Output that is no terminal carries no progress line.
    EXPECT_EQ(run.out, out);
    EXPECT_EQ(run.err, err);
}

INSTANTIATE_TEST_SUITE_P(Presets, SharedCommandLine,
                         ::testing::ValuesIn(varnwick::testing::command_line_cases),
                         [](const auto& c) { return std::string(c.param.label); });

std::string preset_file_line(const fs::path& folder) {
    return "Preset file: " + (folder / "Presets.ini").string() + " (in the current folder)\n";
}

std::string
checklist_lines(const std::set<std::string>& overridden,
                const std::vector<std::string>& names = e2e::sample_checklist,
                const std::vector<std::string>& folders = e2e::sample_checklist_folders) {
    std::string lines;
    const auto ticks = e2e::ticks_for(overridden, names);
    for (std::size_t i = 0; i < names.size(); ++i) {
        lines += std::string(ticks[i] ? "[x] " : "[ ] ") + names[i] + "  (" + folders[i] + ")\n";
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
    EXPECT_TRUE(argh.out.starts_with(applied_line("\xC3\x84RGER"))) << argh.out;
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
                           preset_file_line(game.root()) + checklist_lines(e2e::sample_overridden));
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(e2e::describe_differences(game.before(), game.now()), "");
}

// The game's folder is shown as a file manager shows it, whatever way it was
// named: absolute, with every link resolved.
TEST(LinuxProgram, ShowsTheGameFolderByItsRealPath) {
    const SampleInstall game;
    const fs::path link = game.temp() / "link";
    fs::create_directory_symlink(game.root(), link);
    const std::string head = "Game folder: " + game.root().string() + " (from --game)\n";
    for (const std::string& named : {std::string("."), link.string()}) {
        const ProgramRun run = game.run({"--game", named, "--list"});
        EXPECT_EQ(run.exit_code, 0) << run.err;
        EXPECT_EQ(run.out.substr(0, run.out.find('\n') + 1), head) << named;
    }
}

// The variant install: HUD_Font_Large in english and french, named suffixed
// in one table and plain in another, and Rock_Wall01.dds beside
// Rock_Wall01.DDS; its Presets.ini has LF line ends.
TEST(LinuxProgram, TwinsTheIbdsDisagreeAboutShareOneTickAndNoPresetFlipsThem) {
    sample::Options options;
    options.disagreeing_twins = true;
    options.lf_presets = true;
    const SampleInstall game({}, options);
    const auto listed = [&](const std::set<std::string>& overridden) {
        return "Game folder: " + game.root().string() + " (from --game)\n" +
               preset_file_line(game.root()) +
               checklist_lines(overridden, e2e::sample_variant_checklist,
                               e2e::sample_variant_checklist_folders);
    };
    auto overridden = e2e::sample_overridden;
    overridden.insert("HUD_Font_Large");
    EXPECT_EQ(game.run_on_game({"--list"}).out, listed(overridden));

    // A preset that does not name the twins brings every HUD_Font_Large
    // record to the suffixed form, and a second run finds nothing to write.
    overridden.insert({"CP_Concrete_Wall01", "M1_Seattle_Hub"});
    for (int run = 0; run < 2; ++run) {
        const ProgramRun streets = game.run_on_game({"seattle", "streets", "silent"});
        EXPECT_EQ(streets.exit_code, 0) << streets.err;
        EXPECT_EQ(e2e::describe_differences(game.expected_with(overridden), game.now()), "") << run;
    }

    // "city lights" names Rock_Wall01.dds: its twin Rock_Wall01.DDS is ticked with it.
    const ProgramRun lights = game.run_on_game({"city", "lights", "silent"});
    EXPECT_EQ(lights.exit_code, 0) << lights.err;
    overridden.insert({"Neon_Sign_Bar", "Rock_Wall01"});
    EXPECT_EQ(e2e::describe_differences(game.expected_with(overridden), game.now()), "");
    EXPECT_EQ(game.run_on_game({"--list"}).out, listed(overridden));
}

TEST(LinuxProgram, FindsTheGameThroughTheEnvironment) {
    const SampleInstall game;
    auto environment = game.environment();
    environment["VARNWICK_GAME"] = game.root().string();
    const ProgramRun run = run_program({"--list"}, environment, game.root());
    EXPECT_EQ(run.exit_code, 0) << run.err;
    EXPECT_EQ(run.out, "Game folder: " + game.root().string() +
                           " (from the environment variable VARNWICK_GAME)\n" +
                           preset_file_line(game.root()) + checklist_lines(e2e::sample_overridden));
}

// The Steam manifest of the game's app.
const std::string manifest =
    "\"AppState\"\n{\n\t\"appid\"\t\t\"6920\"\n\t\"installdir\"\t\t\"Deus Ex Invisible War\"\n}\n";

TEST(LinuxProgram, FindsTheGameThroughASteamLibraryAndAppliesThePreset) {
    const varnwick::testing::TempDir home_parent;
    const fs::path library = home_parent.path() / "home" / ".local" / "share" / "Steam";
    const SampleInstall game(library / "steamapps" / "common" / "Deus Ex Invisible War");
    std::ofstream(library / "steamapps" / "appmanifest_6920.acf") << manifest;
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

// A GOG copy through Heroic whose setup wrote no registry value: the folder
// comes from Heroic's list of installed GOG games, and the line says so.
TEST(LinuxProgram, FindsTheGameThroughHeroicsListOfGogGames) {
    const varnwick::testing::TempDir home_parent;
    const fs::path home = home_parent.path() / "home";
    const SampleInstall game(home / "Games" / "Heroic" / "Deus Ex Invisible War");
    const fs::path list = home / ".config" / "heroic" / "gog_store" / "installed.json";
    fs::create_directories(list.parent_path());
    std::ofstream(list) << "{\n\t\"installed\": [\n\t\t{\n\t\t\t\"platform\": \"windows\",\n"
                           "\t\t\t\"install_path\": \""
                        << game.root().string()
                        << "\",\n\t\t\t\"appName\": \"1207658975\"\n\t\t}\n\t]\n}";
    auto environment = game.environment();
    environment["HOME"] = home.string();
    const ProgramRun list_run = run_program({"--list"}, environment, game.root());
    EXPECT_EQ(list_run.exit_code, 0) << list_run.err;
    EXPECT_EQ(list_run.out, "Game folder: " + game.root().string() + " (from the install_path in " +
                                list.string() + ")\n" + preset_file_line(game.root()) +
                                checklist_lines(e2e::sample_overridden));
}

TEST(LinuxProgram, AGameNotFoundIsTheErrorPathWithWhereItLooked) {
    const SampleInstall game;
    const ProgramRun run = game.run({"city", "lights"});
    EXPECT_EQ(run.exit_code, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_TRUE(run.err.starts_with("The game's folder was not found.\nPlaces looked at:\n"
                                    "    VARNWICK_GAME: not set\n"))
        << run.err;
    EXPECT_EQ(game.run({"city", "lights", "silent"}).err, "");
    EXPECT_EQ(e2e::describe_differences(game.before(), game.now()), "");
}

// What a player reads when the game is not found where the program looked,
// through --list, whose only output then is that message.
struct NotFoundMessage {
    const char* label;
    // Makes the case below the test's folder; gives the words and the
    // environment's changes (an empty value: the variable unset).
    std::function<std::vector<std::string>(const fs::path& temp, const fs::path& game,
                                           std::map<std::string, std::string>& environment)>
        make;
    std::string text; // %T: the test's folder, %G: the game's folder
};

class GameNotFoundMessage : public ::testing::TestWithParam<NotFoundMessage> {};

std::string with_places(std::string text, const fs::path& temp, const fs::path& game) {
    for (const auto& [mark, path] : {std::pair{"%T", temp}, std::pair{"%G", game}}) {
        for (auto at = text.find(mark); at != std::string::npos; at = text.find(mark)) {
            text.replace(at, 2, path.string());
        }
    }
    return text;
}

TEST_P(GameNotFoundMessage, SaysWhatIsWrongAndTheRunFails) {
    const auto& c = GetParam();
    const SampleInstall game;
    auto environment = game.environment();
    fs::create_directories(game.temp() / "home");
    std::vector<std::string> words = c.make(game.temp(), game.root(), environment);
    for (auto it = environment.begin(); it != environment.end();) {
        it = it->second.empty() ? environment.erase(it) : std::next(it);
    }
    words.push_back("--list");
    const ProgramRun list = run_program(words, environment, game.root());
    EXPECT_EQ(list.exit_code, 1);
    EXPECT_EQ(list.out, "");
    EXPECT_EQ(list.err, with_places(c.text, game.temp(), game.root()) + "\n");
    words.back() = "all";
    words.push_back("textures");
    const ProgramRun run = run_program(words, environment, game.root());
    EXPECT_EQ(run.exit_code, 1);
    EXPECT_NE(run.err.find(with_places(c.text, game.temp(), game.root())), std::string::npos)
        << run.err;
    EXPECT_EQ(e2e::describe_differences(game.before(), game.now()), "");
}

const std::string no_launchers =
    "    Heroic: not installed (no ~/.config/heroic, nor its Flatpak's)\n"
    "    Lutris: not installed (no ~/.local/share/lutris/games, nor its Flatpak's)\n"
    "    Bottles: not installed (no ~/.local/share/bottles, nor its Flatpak's)\n";
const std::string name_it =
    "Name the game's folder with --game DIR or the environment variable VARNWICK_GAME.";

void write(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

std::string listed(const std::vector<std::pair<fs::path, std::string>>& libraries) {
    std::string text = "\"libraryfolders\"\n{\n";
    for (std::size_t i = 0; i < libraries.size(); ++i) {
        text += "\t\"" + std::to_string(i) + "\"\n\t{\n\t\t\"path\"\t\t\"" +
                libraries[i].first.string() + "\"\n\t\t\"label\"\t\t\"\"\n\t\t\"apps\"\n\t\t{\n" +
                libraries[i].second + "\t\t}\n\t}\n";
    }
    return text + "}\n";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GameNotFoundMessage,
    ::testing::Values(
        NotFoundMessage{"option_names_no_folder",
                        [](const fs::path& temp, const fs::path&, auto&) {
                            return std::vector<std::string>{"--game", (temp / "DXIW").string()};
                        },
                        "The folder %T/DXIW (from --game) does not exist.\n" + name_it},
        NotFoundMessage{"option_names_a_folder_below_the_game",
                        [](const fs::path&, const fs::path& game, auto&) {
                            return std::vector<std::string>{"--game", (game / "System").string()};
                        },
                        "The folder %G/System (from --game) is not the game's folder: it holds "
                        "no Content/DX2/Maps.\nThe game's folder is %G, above it.\n" +
                            name_it},
        NotFoundMessage{"variable_names_another_folder",
                        [](const fs::path& temp, const fs::path&, auto& environment) {
                            environment["VARNWICK_GAME"] = (temp / "home").string();
                            return std::vector<std::string>{};
                        },
                        "The folder %T/home (from the environment variable VARNWICK_GAME) is "
                        "not the game's folder: it holds no Content/DX2/Maps.\n" +
                            name_it},
        NotFoundMessage{
            "no_steam",
            [](const fs::path&, const fs::path&, auto& environment) {
                environment["WINEPREFIX"] = "";
                return std::vector<std::string>{};
            },
            "The game's folder was not found.\nPlaces looked at:\n"
            "    VARNWICK_GAME: not set\n"
            "    Wine prefix ~/.wine (WINEPREFIX is not set): not there\n"
            "    Steam: not installed (no ~/.steam/steam, ~/.local/share/Steam, nor "
            "the Flatpak's ~/.var/app/com.valvesoftware.Steam or the snap's ~/snap/steam)\n" +
                no_launchers + name_it},
        NotFoundMessage{"no_home",
                        [](const fs::path&, const fs::path&, auto& environment) {
                            environment["HOME"] = "";
                            return std::vector<std::string>{};
                        },
                        "The game's folder was not found.\nPlaces looked at:\n"
                        "    VARNWICK_GAME: not set\n"
                        "    HOME is not set, so no Wine prefix, Steam library or launcher below "
                        "it was looked in\n"
                        "    Wine prefix %T/no-prefix: not there\n" +
                            name_it},
        NotFoundMessage{
            "sd_card_out",
            [](const fs::path& temp, const fs::path&, auto&) {
                const fs::path steam = temp / "home/.local/share/Steam";
                write(steam / "steamapps/libraryfolders.vdf",
                      listed({{steam, "\t\t\t\"228980\"\t\t\"1\"\n"},
                              {"/run/media/deck/SD", "\t\t\t\"6920\"\t\t\"1\"\n"}}));
                return std::vector<std::string>{};
            },
            "The game's folder was not found.\nPlaces looked at:\n"
            "    VARNWICK_GAME: not set\n"
            "    Wine prefix %T/no-prefix: not there\n"
            "    Steam library %T/home/.local/share/Steam: the game is not installed "
            "there (no steamapps/appmanifest_6920.acf)\n"
            "    Steam library /run/media/deck/SD (listed in libraryfolders.vdf with app "
            "6920) is not there: is the SD card in?\n" +
                no_launchers + name_it},
        NotFoundMessage{
            "two_libraries_undecided",
            [](const fs::path& temp, const fs::path& game, auto&) {
                const fs::path steam = temp / "home/.local/share/Steam";
                const fs::path card = temp / "card";
                for (const auto& library : {steam, card}) {
                    write(library / "steamapps/appmanifest_6920.acf", manifest);
                    fs::create_directories(library / "steamapps/common");
                    fs::create_directory_symlink(
                        game, library / "steamapps/common/Deus Ex Invisible War");
                }
                write(steam / "steamapps/libraryfolders.vdf",
                      listed({{steam, "\t\t\t\"6920\"\t\t\"1\"\n"},
                              {card, "\t\t\t\"6920\"\t\t\"1\"\n"}}));
                return std::vector<std::string>{};
            },
            "The game is installed in more than one Steam library:\n"
            "    %T/home/.local/share/Steam/steamapps/common/Deus Ex Invisible War\n"
            "    %T/card/steamapps/common/Deus Ex Invisible War\n"
            "libraryfolders.vdf lists app 6920 with none of them, or with more than one.\n"
            "Name the one to use with --game DIR."}),
    [](const auto& c) { return std::string(c.param.label); });

// A game's folder with a folder below it gone: the cause first, where the
// folder came from on a line of its own.
TEST(LinuxProgram, AGameFolderWithAFolderMissingSaysWhichAndWhereItCameFrom) {
    const SampleInstall game;
    fs::remove_all(game.root() / "System" / "Data");
    const ProgramRun run = game.run_on_game({"--list"});
    EXPECT_EQ(run.exit_code, 1);
    EXPECT_EQ(run.err, "The game's folder " + game.root().string() +
                           " is incomplete.\nIt was found through --game.\n"
                           "Folders that could not be read:\n    " +
                           (game.root() / "System" / "Data").string() +
                           ": No such file or directory\n"
                           "Check the folder, or name another with --game DIR.\n");
}

TEST(LinuxProgram, AnEmptyGameOptionIsAnErrorNotASearchElsewhere) {
    const SampleInstall game;
    auto environment = game.environment();
    environment["VARNWICK_GAME"] = game.root().string();
    for (const auto& words : {std::vector<std::string>{"--game", "", "all", "textures"},
                              std::vector<std::string>{"--game=", "all", "textures"}}) {
        const ProgramRun run = run_program(words, environment, game.root());
        EXPECT_EQ(run.exit_code, 1);
        EXPECT_EQ(run.err, "varnwick: --game needs a value (see varnwick --help)\n");
    }
    EXPECT_EQ(e2e::describe_differences(game.before(), game.now()), "");
}

// The game in a Steam library: --list says where its Proton prefix lies, and
// whether Steam has made it yet.
TEST(LinuxProgram, ListSaysWhereTheProtonPrefixLies) {
    const varnwick::testing::TempDir card;
    const fs::path library = card.path() / "SD";
    const SampleInstall game(library / "steamapps" / "common" / "Deus Ex Invisible War");
    const fs::path prefix = library / "steamapps" / "compatdata" / "6920" / "pfx";
    const std::string head = "Game folder: " + game.root().string() + " (from --game)\n";
    ProgramRun run = game.run_on_game({"--list"});
    EXPECT_EQ(run.exit_code, 0) << run.err;
    EXPECT_EQ(run.out.substr(0, run.out.find("[")),
              head + "Proton prefix: " + prefix.string() +
                  " (not made yet: Steam makes it when the game first starts)\n" +
                  preset_file_line(game.root()));
    fs::create_directories(prefix);
    run = game.run_on_game({"--list"});
    EXPECT_EQ(run.out.substr(0, run.out.find("[")),
              head + "Proton prefix: " + prefix.string() + "\n" + preset_file_line(game.root()));
    EXPECT_EQ(run.out.substr(run.out.find("[")), checklist_lines(e2e::sample_overridden));
    // Named from inside the game's folder, the library is found all the same.
    run = game.run({"--game", ".", "--list"});
    EXPECT_EQ(run.out.substr(0, run.out.find("[")),
              head + "Proton prefix: " + prefix.string() + "\n" + preset_file_line(game.root()));
}

TEST(LinuxProgram, DrawsAProgressLineOnATerminalUnlessSilent) {
    const SampleInstall game;
    const ProgramRun run = game.run_on_game({"city", "lights"}, {.error_on_terminal = true});
    EXPECT_EQ(run.exit_code, 0);
    EXPECT_NE(run.err.find("\rVarnwick:  25%"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("\rVarnwick: 100%\r\n"), std::string::npos) << run.err;
    EXPECT_TRUE(run.out.starts_with(applied_line("city lights"))) << run.out;
    const ProgramRun silent =
        game.run_on_game({"all", "textures", "silent"}, {.error_on_terminal = true});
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
    EXPECT_EQ(list.out.substr(list.out.find("\n[") + 1), checklist_lines(e2e::sample_overridden));
    const ProgramRun run = game.run_on_game({"city", "lights"});
    EXPECT_EQ(run.exit_code, 0) << run.err;
    for (auto it = renames.rbegin(); it != renames.rend(); ++it) {
        fs::rename(it->second, it->first);
    }
    EXPECT_EQ(e2e::describe_differences(
                  game.expected_with(varnwick::testing::sample_sets::city_lights_on), game.now()),
              "");
}

// As Wine opens them: the exact name first; only without one are two names
// in other case a question the program does not guess at.
TEST(LinuxProgram, TwoFoldersDifferingOnlyInCaseAreAnErrorNotAGuess) {
    const SampleInstall game;
    fs::create_directories(game.root() / "Content" / "dx2" / "Maps");
    const ProgramRun exact = game.run_on_game({"all", "textures", "silent"});
    EXPECT_EQ(exact.exit_code, 0) << exact.err;
    EXPECT_EQ(
        e2e::describe_differences(game.expected_with(varnwick::testing::sample_sets::every_texture),
                                  game.now({"Content/dx2", "Content/dx2/Maps"})),
        "");
    fs::rename(game.root() / "Content" / "DX2", game.root() / "Content" / "dX2");
    const ProgramRun run = game.run_on_game({"no", "textures"});
    EXPECT_EQ(run.exit_code, 1);
    EXPECT_NE(run.err.find("differ only in letter case"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find((game.root() / "Content" / "dX2").string() + " and " +
                           (game.root() / "Content" / "dx2").string()),
              std::string::npos)
        << run.err;
    fs::remove_all(game.root() / "Content" / "dx2");
    fs::rename(game.root() / "Content" / "dX2", game.root() / "Content" / "DX2");
    EXPECT_EQ(e2e::describe_differences(
                  game.expected_with(varnwick::testing::sample_sets::every_texture), game.now()),
              "");
}

TEST(LinuxProgram, AReadOnlyIbdIsReportedWithItsPathAndTheRunFails) {
    const SampleInstall game;
    const fs::path table = game.root() / "Content/DX2/Maps/M1_Seattle_Club.ibd";
    fs::permissions(table,
                    fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    const ProgramRun run = game.run_on_game({"all", "textures"});
    EXPECT_EQ(run.exit_code, 1);
    EXPECT_TRUE(run.err.starts_with("The run stopped at this IBD file:\n")) << run.err;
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
    // The first two rows are refused by parse_options and the last two by the check in run that
    // follows it. Each has to end with exit code 1 and nothing on standard output.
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
    // The rows share one install, so a single comparison at the end shows a write by any of them.
    EXPECT_EQ(e2e::describe_differences(game.before(), game.now()), "");
    // Help and version are asked for without --game, as both are answered before the game is
    // looked for.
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
        EXPECT_NE(list.out.find("\n[ ] Caf\xC3\xA9.dds  (Content/DX2/Bitmaps)\n"),
                  std::string::npos)
            << list.out;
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

    // A folder that cannot be read is named as it stands on disk.
    fs::remove_all(game.root() / "System" / "Data");
    const ProgramRun incomplete = game.run_on_game({"--list"});
    EXPECT_EQ(incomplete.exit_code, 1);
    EXPECT_NE(incomplete.err.find("\n    " + game.root().string() +
                                  "/System/Data: No such file or directory\n"),
              std::string::npos)
        << incomplete.err;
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

TEST(LinuxProgram, RefusesToWriteWhileTheGameRuns) {
    const SampleInstall game;
    const fs::path stand_in = game.root() / "System" / "DX2Main";
    fs::copy_file("/bin/sleep", stand_in);
    // What a Wine process runs is there: its prefix's drives, where the test
    // has one, lead to it.
    std::ofstream(game.root() / "System" / "DX2.exe") << "";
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
    // command line names the game by its Windows path (shown by that path,
    // or by its Linux path where the process's drives lead there).
    for (const auto& c : {Case{stand_in, {stand_in.string(), "1000"}, stand_in.string()},
                          Case{"/bin/sleep", {z_path, "1000"}, "DX2.exe"}}) {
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
        EXPECT_EQ(e2e::describe_differences(game.before(),
                                            game.now({"System/DX2Main", "System/DX2.exe"})),
                  "");
    }
    // Once it has ended, the same run goes ahead.
    const ProgramRun run = game.run_on_game({"all", "textures", "silent"});
    EXPECT_EQ(run.exit_code, 0) << run.err;
    EXPECT_EQ(
        e2e::describe_differences(game.expected_with(varnwick::testing::sample_sets::every_texture),
                                  game.now({"System/DX2Main", "System/DX2.exe"})),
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

// Players keep Varnwick's programs in the game's folder: a copy of the
// Linux program there, and varnwick.exe under Wine, which names itself by
// its Windows path, are no game (the install lock orders their runs).
TEST(LinuxProgram, AVarnwickProgramInTheGamesFolderIsNoGame) {
    const SampleInstall game;
    const fs::path copy = game.root() / "varnwick";
    fs::copy_file("/bin/sleep", copy);
    std::string windows_program = "Z:" + (game.root() / "System" / "varnwick.exe").string();
    for (char& c : windows_program) {
        c = c == '/' ? '\\' : c;
    }
    const StandIn linux_copy(copy, {copy.string(), "1000"});
    const StandIn windows_copy("/bin/sleep", {windows_program, "1000"});
    ASSERT_TRUE(wait_for_exec(linux_copy.pid(), copy.string()));
    ASSERT_TRUE(wait_for_exec(windows_copy.pid(), windows_program));
    const ProgramRun run = game.run_on_game({"all", "textures", "silent"});
    EXPECT_EQ(run.exit_code, 0) << run.err;
    EXPECT_EQ(
        e2e::describe_differences(game.expected_with(varnwick::testing::sample_sets::every_texture),
                                  game.now({"varnwick"})),
        "");
}

// A script in the game's folder that starts the program is its parent, not
// the game.
TEST(LinuxProgram, TheProcessesThatStartedItAreNoGame) {
    const SampleInstall game;
    const fs::path script = game.root() / "System" / "apply.sh";
    // Kept outside the install, so that the file with the exit code does not show up in the
    // comparison of the trees.
    const fs::path code = game.temp() / "exit-code";
    // The shell that runs the script has the script's path in its command line, and that lies
    // below the game's folder. It would count as the game if the starters were not left out. The
    // folder is given as ".", so a relative --game is tried too.
    std::ofstream(script) << "#!/bin/sh\ncd '" << game.root().string()
                          << "'\n'" VARNWICK_LINUX_PROGRAM "' --game . all textures silent\n"
                          << "echo $? > '" << code.string() << "'\n";
    // A file made by ofstream has no execute permission, and without it the script could not be
    // started by its path.
    fs::permissions(script, fs::perms::owner_exec, fs::perm_options::add);
    // This is only the result of the script's last command, the echo. The program's own exit code
    // is read from the file below.
    ASSERT_EQ(std::system(("'" + script.string() + "'").c_str()), 0);
    EXPECT_EQ(varnwick::testing::read_file(code), "0\n");
    EXPECT_EQ(
        e2e::describe_differences(game.expected_with(varnwick::testing::sample_sets::every_texture),
                                  game.now({"System/apply.sh"})),
        "");
}

} // namespace
} // namespace varnwick::linux_cli
