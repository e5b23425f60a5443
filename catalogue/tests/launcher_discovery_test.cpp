// The game found through Heroic, Lutris and Bottles, in layouts made as those
// launchers make them: Heroic's JSON as Electron writes it (two spaces for
// the files it writes itself, tabs for those of its stores), the YAML of
// Lutris and Bottles as PyYAML writes it, folding and escapes included.
#include "catalogue/game_discovery.h"
#include "catalogue/tests/pyyaml_writer.h"

#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace varnwick {
namespace {

namespace fs = std::filesystem;
using testing::pyyaml_line;

// A text as JSON.stringify writes it: quotes, backslashes and control
// characters escaped, everything else (UTF-8 too) as it is.
std::string json_text(const std::string& text) {
    // Paths go into the JSON templates through this function, so a quote or backslash in a
    // folder's name cannot end the string early. The surrounding quotes are part of the result.
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
            out += escaped;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

// system.reg as Wine writes a value: backslashes doubled (the values here
// keep to ASCII).
std::string wine_escaped(const std::string& value) {
    std::string out;
    for (const char c : value) {
        // C:\GOG Games becomes C:\\GOG Games. Both arms have to be std::string for the conditional
        // to have one type.
        out += c == '\\' ? std::string("\\\\") : std::string(1, c);
    }
    return out;
}

// The 32-bit installer's key in a 64-bit prefix, with other keys around it;
// `value` empty: the key of another program only, as GOG's setup leaves a
// prefix when the game's install script writes no registry value.
std::string system_reg(const std::string& windows_value) {
    // The GOG.com key is written in any case and its "path" names the usual folder of this game.
    // Even so, the cases without a value expect the note that ION_ROOT_PC is missing, so this path
    // must not be taken in its place.
    std::string text = "WINE REGISTRY Version 2\n;; All keys relative to \\\\Machine\n\n"
                       "#arch=win64\n\n[Software\\\\GOG.com\\\\Games\\\\1207658975] 1735689000\n"
                       "#time=1db5b6f5c9a3e20\n\"gameID\"=\"1207658975\"\n\"path\"=\"C:\\\\GOG "
                       "Games\\\\Deus Ex Invisible War\"\n\n";
    // An empty value leaves out the whole Ion Storm key, not just the text after the equals sign.
    if (!windows_value.empty()) {
        text += "[Software\\\\Wow6432Node\\\\Ion Storm\\\\Deus Ex - Invisible War] "
                "1735689000\n#time=1db5b6f5c9a3e21\n\"ION_ROOT_PC\"=\"" +
                wine_escaped(windows_value) + "\"\n\n";
    }
    // A further key closes the file, so the wanted one is neither the first nor the last section
    // that a reader meets.
    return text + "[Software\\\\Wine\\\\Drives] 1735689000\n#time=1db5b6f5c9a3e22\n";
}

// The Windows form of drive_c/GOG Games/Deus Ex Invisible War, the folder that game_in_prefix
// makes. The two must name the same place, or the registry value would lead nowhere and the cases
// built on it would fail.
const std::string game_in_c = "C:\\GOG Games\\Deus Ex Invisible War";

// What a case promises about the result. The source is compared whole, the notes only by their
// start, and notes that are not listed here do not fail the test.
struct Expected {
    fs::path folder; // empty: the game is not found
    std::string source;
    std::vector<std::string> notes; // each the start of one of the notes
};

// Builds launcher folders on disk under one temporary folder. Its methods are const because they
// change files and not the object, so the cases can take it by const reference. Those that return
// a path return the folder they filled, ready to be used in the expectation.
class Layout {
public:
    fs::path home() const { return dir_.path() / "home"; }
    // Beside home and not within it, as a mounted card is: what lies here can be reached only
    // through a path that some configuration file names.
    fs::path card() const { return dir_.path() / "run" / "media" / "deck" / "SD card"; }

    void file(const fs::path& path, const std::string& bytes) const {
        // Callers pass full paths below the temporary folder, while TempDir takes them relative to
        // its root. Several callers have not made the parent folder, such as GamesConfig or the
        // System folder of deus_ex, so they rely on the write to create it.
        dir_.write(fs::relative(path, dir_.path()).string(), bytes);
    }
    fs::path game(const fs::path& at) const {
        // Content/DX2/Maps is what tells this game from others: the notes on refused folders say
        // that they hold none. The executable is a stub of two bytes, since its contents play no
        // part here.
        fs::create_directories(at / "Content" / "DX2" / "Maps");
        fs::create_directories(at / "System");
        file(at / "System" / "DX2.exe", "MZ");
        return at;
    }
    // The first Deus Ex as GOG installs it: another game, which must never
    // be taken for this one.
    fs::path deus_ex(const fs::path& at) const {
        // Has a System folder and an executable as the wanted game does, but its Maps lie at the
        // top, so the check for Content/DX2/Maps must turn it down.
        fs::create_directories(at / "Maps");
        file(at / "System" / "DeusEx.exe", "MZ");
        return at;
    }
    // A prefix as Wine makes it, with its registry; the game's key holds
    // `windows_value` (none when empty).
    fs::path prefix(const fs::path& at, const std::string& windows_value) const {
        // Call this once for a folder: creating a link that already exists throws. The link c: is
        // relative to dosdevices and leads to drive_c beside it, and z: leads to the root of the
        // file system, as Wine sets them up.
        fs::create_directories(at / "drive_c");
        fs::create_directories(at / "dosdevices");
        fs::create_directory_symlink("../drive_c", at / "dosdevices" / "c:");
        fs::create_directory_symlink("/", at / "dosdevices" / "z:");
        file(at / "system.reg", system_reg(windows_value));
        return at;
    }
    // The game installed by GOG's setup in the prefix, its value written.
    fs::path game_in_prefix(const fs::path& at) const {
        // Calls prefix itself, so a case that uses this must not call prefix for the same folder
        // as well. Registry value and folder are written together and agree.
        prefix(at, game_in_c);
        return game(at / "drive_c" / "GOG Games" / "Deus Ex Invisible War");
    }

    // A game's file of Heroic's GamesConfig, as Heroic writes it.
    void heroic_game_config(const fs::path& config, const std::string& app, const fs::path& prefix,
                            const std::string& runner) const {
        // The app's number is both the name of the file and the key of the object inside, while
        // "version" and "explicit" are siblings of that object. The runner matters for the layout:
        // with "proton" the case puts the Wine tree in a pfx folder below the prefix named here,
        // with "wine" in the prefix itself.
        file(config / "GamesConfig" / (app + ".json"),
             "{\n  " + json_text(app) +
                 ": {\n    \"autoInstallDxvk\": true,\n    \"autoInstallVkd3d\": true,\n"
                 "    \"preferSystemLibs\": false,\n    \"enableEsync\": true,\n"
                 "    \"enableFsync\": true,\n    \"enviromentOptions\": [],\n"
                 "    \"wrapperOptions\": [],\n    \"showFps\": false,\n    \"language\": \"\",\n"
                 "    \"beforeLaunchScriptPath\": \"\",\n    \"wineVersion\": {\n      \"bin\": "
                 "\"/usr/bin/wine\",\n      \"name\": \"Wine Default - 9.0\",\n      \"type\": " +
                 json_text(runner) + "\n    },\n    \"winePrefix\": " + json_text(prefix.string()) +
                 ",\n    \"wineCrossoverBottle\": \"Heroic\"\n  },\n  \"version\": \"v0\",\n"
                 "  \"explicit\": true\n}");
    }
    // gog_store/installed.json, as Heroic's store writes it: tab-indented.
    void heroic_gog_installed(const fs::path& config, const std::vector<fs::path>& folders) const {
        std::string text = "{\n\t\"installed\": [";
        // The comma goes before every entry but the first, which keeps the list valid for any
        // number of folders.
        for (std::size_t i = 0; i < folders.size(); ++i) {
            text += std::string(i == 0 ? "" : ",") +
                    "\n\t\t{\n\t\t\t\"platform\": \"windows\",\n\t\t\t\"executable\": \"\",\n"
                    "\t\t\t\"install_path\": " +
                    json_text(folders[i].string()) +
                    ",\n\t\t\t\"install_size\": \"2.01 GiB\",\n\t\t\t\"is_dlc\": false,\n"
                    "\t\t\t\"version\": \"1.2\",\n\t\t\t\"appName\": \"" +
                    std::to_string(1207658970 + i) +
                    "\",\n\t\t\t\"installedWithDLCs\": false,\n\t\t\t\"language\": \"en-US\",\n"
                    "\t\t\t\"versionEtag\": \"\",\n\t\t\t\"buildId\": \"52164545453124212\"\n\t\t}";
        }
        file(config / "gog_store" / "installed.json", text + "\n\t]\n}");
    }
    // sideload_apps/library.json: a game added by hand, named by its folder
    // and its executable.
    void heroic_sideloaded(const fs::path& config, const fs::path& folder,
                           const fs::path& executable) const {
        // Two paths lead to the game, the executable under "install" and the folder_name beside
        // it. They go in separately, because folder_name need not be the game's top folder.
        file(config / "sideload_apps" / "library.json",
             "{\n\t\"games\": [\n\t\t{\n\t\t\t\"runner\": \"sideload\",\n"
             "\t\t\t\"app_name\": \"kzV3tYdJc1mQ8pW2xN7aRb\",\n\t\t\t\"title\": \"Deus Ex: "
             "Invisible War\",\n\t\t\t\"install\": {\n\t\t\t\t\"executable\": " +
                 json_text(executable.string()) +
                 ",\n\t\t\t\t\"platform\": \"Windows\",\n\t\t\t\t\"is_dlc\": false\n\t\t\t},\n"
                 "\t\t\t\"folder_name\": " +
                 json_text(folder.string()) +
                 ",\n\t\t\t\"art_cover\": \"\",\n\t\t\t\"is_installed\": true,\n"
                 "\t\t\t\"art_square\": \"\",\n\t\t\t\"canRunOffline\": true\n\t\t}\n\t]\n}");
    }

    // A game's file of Lutris, as PyYAML's safe_dump writes it: keys sorted,
    // two-space blocks; the installer script keeps its own $GAMEDIR.
    void lutris_game(const fs::path& games, const std::string& slug, const fs::path& prefix,
                     const fs::path& exe) const {
        // The number in the file's name is fixed, and cases that expect a note or a source rebuild
        // the same name from the slug. The exe and prefix under game go through pyyaml_line, so
        // they are folded or escaped where PyYAML would do so; those under script hold $GAMEDIR
        // and lead to no folder.
        file(games / (slug + "-1735689000.yml"),
             "game:\n  arch: win64\n" + pyyaml_line("exe", exe.string(), 2, 2) +
                 pyyaml_line("prefix", prefix.string(), 2, 2) + "game_slug: " + slug +
                 "\nname: 'Deus Ex: Invisible War'\nrunner: wine\nscript:\n  game:\n"
                 "    exe: $GAMEDIR/drive_c/GOG Games/Deus Ex Invisible War/System/DX2.exe\n"
                 "    prefix: $GAMEDIR\n  installer:\n  - task:\n      arch: win64\n"
                 "      name: create_prefix\n      prefix: $GAMEDIR\nslug: " +
                 slug +
                 "-1735689000\nsystem: {}\nwine:\n  version: wine-ge-8-26-x86_64\n"
                 "year: 2003\n");
    }

    // A bottle's bottle.yml, as Bottles writes it: PyYAML with four-space
    // blocks.
    void bottle_config(const fs::path& at, const std::string& path, bool custom) const {
        // Writes the configuration alone; drive_c and the registry come from prefix. A bottle
        // inside the bottles folder has its bare name as Path, one elsewhere its full path. The
        // std::string around the conditional is needed, since two character pointers cannot be
        // added.
        file(at / "bottle.yml",
             "Arch: win64\nCreation_Date: '2025-01-01 00:00:00.000000'\nCustom_Path: " +
                 std::string(custom ? "true" : "false") +
                 "\nDLLs: []\nDXVK: dxvk-2.4\nEnvironment: Gaming\nEnvironment_Variables: {}\n"
                 "External_Programs: {}\nInstalled_Dependencies: []\nLanguage: sys\n"
                 "Name: Deus Ex\nParameters:\n    dxvk: true\n    sync: fsync\n" +
                 pyyaml_line("Path", path, 0, 4) +
                 "Runner: soda-9.0-1\nVersioning: false\nWindows: win10\nWorkingDir: ''\n"
                 "data: {}\n");
    }
    // A bottle made in a folder of the player's choice: only a placeholder
    // in the bottles folder, the bottle itself there.
    fs::path custom_bottle(const fs::path& bottles, const fs::path& at) const {
        // The bottles folder gets a Deus-Ex entry without drive_c or registry, so the bottle can
        // be reached only by following the Path in the placeholder. The caller still has to call
        // prefix on the returned folder.
        file(bottles / "Deus-Ex" / "placeholder.yml", pyyaml_line("Path", at.string(), 0, 4));
        bottle_config(at, at.string(), true);
        return at;
    }

private:
    testing::TempDir dir_;
};

// The function is stored and not run when the cases are registered. It runs inside the test, on
// that test's own Layout, and returns the expectation because the paths in it are not known
// earlier.
struct LayoutCase {
    const char* label;
    std::function<Expected(const Layout&)> make;
};

// GoogleTest finds this by the argument's namespace and prints the label for a failed case;
// without it the output would show the raw bytes of the struct.
void PrintTo(const LayoutCase& c, std::ostream* out) {
    *out << c.label;
}

class LauncherLayout : public ::testing::TestWithParam<LayoutCase> {};

// Every case of the four suites below runs through this body: build the layout, search once,
// compare. A new case needs an entry in one of the lists and no further test code.
TEST_P(LauncherLayout, IsFoundWhereTheLauncherKeepsIt) {
    const Layout layout;
    // Home exists before the case runs, so a layout that writes only elsewhere would still be
    // searched from a real folder.
    fs::create_directories(layout.home());
    const Expected expected = GetParam().make(layout);
    // No case creates the no-prefix folder, so nothing can be found through it and the search has
    // to work from the home folder.
    const GameDiscovery found =
        discover_game({"", (layout.home() / "no-prefix").string(), layout.home().string(), ""});
    // Printed with the failures, because the notes tell which places were tried and why each was
    // passed over.
    const std::string notes = ::testing::PrintToString(found.notes);
    // Paths are compared by their spelling and not by the file they lead to. A folder reached
    // through c: is expected in canonical form, one taken from a launcher's list as the list
    // spells it.
    EXPECT_EQ(found.folder, expected.folder) << notes;
    EXPECT_EQ(found.problem,
              expected.folder.empty() ? DiscoveryProblem::not_found : DiscoveryProblem::none);
    EXPECT_EQ(found.source, expected.source);
    // A launcher's copy lies in no Steam library: no Proton prefix is told.
    EXPECT_EQ(found.proton_prefix, fs::path());
    for (const auto& line : expected.notes) {
        // The order of the notes is free. Matching the start is enough for parse errors, whose
        // tail comes from the parser library.
        EXPECT_TRUE(std::any_of(found.notes.begin(), found.notes.end(),
                                [&](const std::string& note) { return note.starts_with(line); }))
            << line << "\n"
            << notes;
    }
}

// The text must match letter for letter, since the source is compared whole. The prefix is the one
// the launcher names, without the pfx of Proton, and the value is shown in its Windows form with
// single backslashes.
std::string registry_source(const std::string& place, const fs::path& prefix,
                            const std::string& value = game_in_c) {
    return "the registry of the " + place + " " + prefix.string() + " (ION_ROOT_PC = " + value +
           ")";
}

fs::path heroic_config(const Layout& l) {
    return l.home() / ".config" / "heroic";
}
// Flatpak gives each application its own config and data folders below .var/app, so the same tree
// is expected there under another root.
fs::path heroic_flatpak_config(const Layout& l) {
    return l.home() / ".var" / "app" / "com.heroicgameslauncher.hgl" / "config" / "heroic";
}
fs::path lutris_games(const Layout& l) {
    return l.home() / ".config" / "lutris" / "games";
}
// Long enough, with blanks, for PyYAML to fold it; and one that it escapes.
const std::string long_name = "Deus Ex Invisible War (Game of the Year Edition) on the big drive";
// The literal is split after \xA9 since the d that follows is a hex digit and would be drawn into
// the escape.
const std::string accented_name = "D\xC3\xA9us Ex \xE2\x80\x93 \xC3\xA9"
                                  "dition compl\xC3\xA8te";

// For prefixes that a configuration file names. Bottles found by listing a folder have no such
// file, and their note lacks the part in brackets.
std::string no_value_note(const std::string& place, const fs::path& prefix, const fs::path& file) {
    return place + " " + prefix.string() + " (named in " + file.string() +
           "): no ION_ROOT_PC in its registry, so the game was not installed there";
}

// The last argument names each test by its label, giving
// Heroic/LauncherLayout.IsFoundWhereTheLauncherKeepsIt/sideloaded_game for example. GoogleTest
// takes only letters, digits and underscores there, and a label may occur once in a suite.
INSTANTIATE_TEST_SUITE_P(
    Heroic, LauncherLayout,
    ::testing::Values(
        LayoutCase{
            "proton_prefix_with_letters_beyond_ascii",
            [](const Layout& l) {
                const fs::path prefix =
                    l.home() / "Games" / "Heroic" / "Prefixes" / "default" / accented_name;
                l.heroic_game_config(heroic_config(l), "1207658975", prefix, "proton");
                // The configuration names the outer folder, but Proton keeps drive_c and
                // system.reg in pfx below it. The search must go down one level, yet tell the
                // outer folder in its source.
                const fs::path game = l.game_in_prefix(prefix / "pfx");
                return Expected{fs::canonical(game), registry_source("Heroic prefix", prefix), {}};
            }},
        // GOG's setup wrote no registry value: the store's list names the
        // folder, past the first Deus Ex and a copy since removed.
        LayoutCase{"gog_installed_list_when_the_prefix_holds_no_value",
                   [](const Layout& l) {
                       const fs::path prefix = l.home() / "Games" / "Heroic" / "Prefixes" /
                                               "default" / "Deus Ex Invisible War";
                       l.heroic_game_config(heroic_config(l), "1207658975", prefix, "wine");
                       // The prefix exists and has a registry, but no value for this game, which
                       // leads to the note on the missing ION_ROOT_PC instead of one that the
                       // prefix is not there.
                       l.prefix(prefix, "");
                       const fs::path first = l.deus_ex(l.home() / "Games" / "Heroic" / "Deus Ex");
                       // Named in the list and never created, so it gets "is not there", while the
                       // first Deus Ex exists and is refused for what it holds.
                       const fs::path gone = l.home() / "Games" / "Heroic" / "Gone";
                       const fs::path game =
                           l.game(l.home() / "Games" / "Heroic" / "Deus Ex Invisible War");
                       const fs::path list = heroic_config(l) / "gog_store" / "installed.json";
                       // The order matters: the two unusable folders come before the game, so the
                       // search has to note each and go on to reach the third entry.
                       l.heroic_gog_installed(heroic_config(l), {first, gone, game});
                       const std::string by = "the install_path in " + list.string();
                       return Expected{
                           game,
                           by,
                           {no_value_note("Heroic prefix", prefix,
                                          heroic_config(l) / "GamesConfig" / "1207658975.json"),
                            by + ": " + first.string() +
                                " is not the game's folder (it holds no Content/DX2/Maps)",
                            by + ": " + gone.string() + " is not there"}};
                   }},
        LayoutCase{
            "flatpak_gog_installed_list_past_a_stale_value",
            [](const Layout& l) {
                const fs::path prefix = l.home() / "Games" / "Heroic" / "Prefixes" / "default" /
                                        "Deus Ex Invisible War";
                l.heroic_game_config(heroic_flatpak_config(l), "1207658975", prefix, "wine");
                // The prefix has a drive_c but no GOG Games/Moved Away in it. The value is
                // therefore reported as stale with "does not exist", and the store's list is what
                // finds the game on the card.
                l.prefix(prefix, "C:\\GOG Games\\Moved Away");
                const fs::path game = l.game(l.card() / "Heroic" / accented_name);
                l.heroic_gog_installed(heroic_flatpak_config(l), {game});
                return Expected{
                    game,
                    "the install_path in " +
                        (heroic_flatpak_config(l) / "gog_store" / "installed.json").string(),
                    {"Heroic prefix " + prefix.string() + " (named in " +
                     (heroic_flatpak_config(l) / "GamesConfig" / "1207658975.json").string() +
                     "): stale ION_ROOT_PC = C:\\GOG Games\\Moved Away, which does not "
                     "exist"}};
            }},
        // Not yet in a game's file: the install dialog's prefix, the title
        // without its colon in the folder that config.json sets for them.
        LayoutCase{
            "prefix_in_the_default_folder_of_config_json",
            [](const Layout& l) {
                // No game's file is written in this case, so config.json is the sole link from
                // home to the card. Its defaultWinePrefix names a folder that is never made and
                // earns the "not there" note; the folder in defaultWinePrefixDir, with the title
                // joined to it, gives the prefix.
                const fs::path folder = l.card() / "Heroic Prefixes";
                l.file(heroic_config(l) / "config.json",
                       "{\n  \"defaultSettings\": {\n    \"checkUpdatesInterval\": 10,\n"
                       "    \"defaultInstallPath\": " +
                           json_text((l.card() / "Heroic").string()) +
                           ",\n    \"defaultSteamPath\": \"\",\n"
                           "    \"defaultWinePrefix\": " +
                           json_text((folder / "default").string()) +
                           ",\n    \"defaultWinePrefixDir\": " + json_text(folder.string()) +
                           ",\n    \"winePrefix\": " + json_text((folder / "default").string()) +
                           ",\n    \"wineVersion\": {\n      \"bin\": \"/usr/bin/wine\",\n"
                           "      \"name\": \"Wine Default - 9.0\",\n      \"type\": "
                           "\"wine\"\n    }\n  },\n  \"version\": \"v0\"\n}");
                const fs::path prefix = folder / "Deus Ex Invisible War";
                const fs::path game = l.game_in_prefix(prefix);
                return Expected{fs::canonical(game),
                                registry_source("Heroic prefix", prefix),
                                {"Heroic prefix " + (folder / "default").string() + " (named in " +
                                 (heroic_config(l) / "config.json").string() + "): not there"}};
            }},
        // Added by hand: its folder is where the executable was picked, here
        // the game's System folder.
        LayoutCase{
            "sideloaded_game",
            [](const Layout& l) {
                const fs::path game = l.game(l.home() / "Games" / "DXIW");
                // From System/DX2.exe the search must climb two steps to arrive at DXIW, the
                // expected folder. There is no prefix and no registry, so the executable is all
                // that leads there.
                l.heroic_sideloaded(heroic_config(l), game / "System", game / "System" / "DX2.exe");
                return Expected{game,
                                "the install executable in " +
                                    (heroic_config(l) / "sideload_apps" / "library.json").string(),
                                {}};
            }},
        // Another game's prefix, named first, holds none of this game; a
        // damaged file is noted and the next one read.
        LayoutCase{"past_another_games_prefix_and_a_damaged_file",
                   [](const Layout& l) {
                       const fs::path other =
                           l.home() / "Games" / "Heroic" / "Prefixes" / "default" / "Cyberpunk";
                       l.heroic_game_config(heroic_config(l), "1207658970", other, "wine");
                       l.prefix(other, "");
                       // The third line stops after 27 characters: 18 up to the blank after the
                       // colon, the opening quote, and the 8 of /home/de. The parser meets the end
                       // of the text one further on, hence column 28 in the note below.
                       l.file(heroic_config(l) / "GamesConfig" / "1207658971.json",
                              "{\n  \"1207658971\": {\n    \"winePrefix\": \"/home/de");
                       const fs::path prefix = l.home() / "Prefixes" / "DXIW";
                       l.heroic_game_config(heroic_config(l), "1207658975", prefix, "wine");
                       // The numbers of the three files rise, 970, 971 and 975 at the end, so in
                       // order of name the game's own file comes last, after the foreign prefix
                       // and the damaged file.
                       const fs::path game = l.game_in_prefix(prefix);
                       return Expected{
                           fs::canonical(game),
                           registry_source("Heroic prefix", prefix),
                           {no_value_note("Heroic prefix", other,
                                          heroic_config(l) / "GamesConfig" / "1207658970.json"),
                            (heroic_config(l) / "GamesConfig" / "1207658971.json").string() +
                                " does not parse: parse error at line 3, column 28"}};
                   }}),
    [](const auto& c) { return std::string(c.param.label); });

// The suite's name goes before each test's name and so keeps these cases apart from those of the
// other launchers, even if two labels were the same.
INSTANTIATE_TEST_SUITE_P(
    Lutris, LauncherLayout,
    ::testing::Values(
        // PyYAML folds a value past 80 columns onto the next line (here a
        // prefix outside ~/Games, so that only the file leads to it).
        LayoutCase{
            "prefix_folded_by_pyyaml",
            [](const Layout& l) {
                // The name has 65 characters; with "  prefix: " and "/Wine prefixes/" before it
                // the line is at 90 even without the path to home, so the value is past 80 columns
                // wherever the temporary folder lies.
                const fs::path prefix = l.home() / "Wine prefixes" / long_name;
                const fs::path game = l.game_in_prefix(prefix);
                l.lutris_game(lutris_games(l), "deus-ex-invisible-war", prefix,
                              game / "System" / "DX2.exe");
                return Expected{fs::canonical(game), registry_source("Lutris prefix", prefix), {}};
            }},
        // ... and writes letters beyond ASCII as \x and \u escapes.
        LayoutCase{
            "prefix_escaped_by_pyyaml_in_the_flatpaks_folder",
            [](const Layout& l) {
                // Accents and length together bring out PyYAML's double-quoted form with both
                // escapes and escaped line ends, which has to be undone exactly for the prefix to
                // exist on disk.
                const fs::path prefix = l.home() / "Jeux" / (accented_name + " " + long_name);
                const fs::path game = l.game_in_prefix(prefix);
                l.lutris_game(l.home() / ".var" / "app" / "net.lutris.Lutris" / "data" / "lutris" /
                                  "games",
                              "deus-ex-invisible-war", prefix, game / "System" / "DX2.exe");
                return Expected{fs::canonical(game), registry_source("Lutris prefix", prefix), {}};
            }},
        // No registry value: the game's executable names its folder; the
        // first Deus Ex's file, read first, names another.
        LayoutCase{
            "exe_when_the_prefix_holds_no_value",
            [](const Layout& l) {
                const fs::path first_prefix = l.home() / "Games" / "deus-ex";
                l.prefix(first_prefix, "");
                const fs::path first =
                    l.deus_ex(first_prefix / "drive_c" / "GOG Games" / "Deus Ex");
                // This file is named deus-ex-1735689000.yml and the other
                // deus-ex-invisible-war-1735689000.yml. They differ first at 1 against i, and the
                // digit sorts first, so the wrong game is met before the right one.
                l.lutris_game(lutris_games(l), "deus-ex", first_prefix,
                              first / "System" / "DeusEx.exe");
                const fs::path prefix = l.home() / "Games" / long_name;
                l.prefix(prefix, "");
                // Built with game and not game_in_prefix, which would write the registry value and
                // let the search succeed before it looks at the exe.
                const fs::path game =
                    l.game(prefix / "drive_c" / "GOG Games" / "Deus Ex Invisible War");
                l.lutris_game(lutris_games(l), "deus-ex-invisible-war", prefix,
                              game / "System" / "DX2.exe");
                const fs::path file = lutris_games(l) / "deus-ex-invisible-war-1735689000.yml";
                const std::string first_by =
                    "the game's exe in " + (lutris_games(l) / "deus-ex-1735689000.yml").string();
                // The folder is expected as the exe path spells it, not in canonical form, because
                // it comes straight from the file and passes through no drive link.
                return Expected{game,
                                "the game's exe in " + file.string(),
                                {no_value_note("Lutris prefix", prefix, file),
                                 first_by + ": " + first.string() +
                                     " is not the game's folder (it holds no Content/DX2/Maps)"}};
            }},
        LayoutCase{"a_file_that_does_not_parse_gives_way",
                   [](const Layout& l) {
                       // Tabs, which YAML does not take for indentation.
                       l.file(lutris_games(l) / "broken-1735689000.yml",
                              "game:\n\tprefix: /home/deck/Games/x\n");
                       const fs::path prefix = l.home() / ".local/share/lutris/prefixes/dxiw";
                       const fs::path game = l.game_in_prefix(prefix);
                       // The good file lies below .local/share while the broken one is below
                       // .config, so both folders have to be read, and a failure in one must not
                       // end the search.
                       l.lutris_game(l.home() / ".local" / "share" / "lutris" / "games",
                                     "deus-ex-invisible-war", prefix, game / "System" / "DX2.exe");
                       const fs::path broken = lutris_games(l) / "broken-1735689000.yml";
                       return Expected{fs::canonical(game),
                                       registry_source("Lutris prefix", prefix),
                                       {broken.string() + " does not parse: error at line 2"}};
                   }}),
    [](const auto& c) { return std::string(c.param.label); });

INSTANTIATE_TEST_SUITE_P(
    Bottles, LauncherLayout,
    ::testing::Values(
        LayoutCase{
            "bottle_in_a_folder_of_the_players_choice",
            [](const Layout& l) {
                const fs::path bottle = l.custom_bottle(l.home() / ".local/share/bottles/bottles",
                                                        l.card() / long_name);
                // With the game call below, this does what game_in_prefix does. Until then
                // custom_bottle has written only the bottle's configuration and the placeholder
                // that points to it.
                l.prefix(bottle, game_in_c);
                const fs::path game =
                    l.game(bottle / "drive_c" / "GOG Games" / "Deus Ex Invisible War");
                return Expected{fs::canonical(game), registry_source("Bottles bottle", bottle), {}};
            }},
        LayoutCase{
            "flatpak_bottle_in_a_folder_of_the_players_choice",
            [](const Layout& l) {
                // The placeholder's Path holds accented letters here, so it is written with
                // escapes and must be decoded before the bottle can be found.
                const fs::path bottle = l.custom_bottle(
                    l.home() / ".var/app/com.usebottles.bottles/data/bottles/bottles",
                    l.home() / "Bottles" / accented_name);
                l.prefix(bottle, game_in_c);
                const fs::path game =
                    l.game(bottle / "drive_c" / "GOG Games" / "Deus Ex Invisible War");
                return Expected{fs::canonical(game), registry_source("Bottles bottle", bottle), {}};
            }},
        // data.yml's custom_bottles_path moves the whole bottles folder; the
        // other bottle there is another game's.
        LayoutCase{"custom_bottles_folder",
                   [](const Layout& l) {
                       const fs::path bottles = l.card() / "Bottles for the games I play most";
                       // The path is written plain on one line however long it grows. Folding is
                       // PyYAML's habit and not a rule of YAML, so both forms have to be read.
                       l.file(l.home() / ".local/share/bottles/data.yml",
                              "custom_bottles_path: " + bottles.string() +
                                  "\nnotes: {}\ntemplate: {}\n");
                       l.bottle_config(bottles / "Cyberpunk", "Cyberpunk", false);
                       // A real prefix without the game's value. Cyberpunk sorts before Deus-Ex,
                       // and its expected note shows that it was examined and passed over rather
                       // than skipped.
                       l.prefix(bottles / "Cyberpunk", "");
                       const fs::path bottle = bottles / "Deus-Ex";
                       l.bottle_config(bottle, "Deus-Ex", false);
                       const fs::path game = l.game_in_prefix(bottle);
                       return Expected{fs::canonical(game),
                                       registry_source("Bottles bottle", bottle),
                                       {"Bottles bottle " + (bottles / "Cyberpunk").string() +
                                        ": no ION_ROOT_PC in its registry, so the game was not "
                                        "installed there"}};
                   }},
        LayoutCase{
            "flatpak_custom_bottles_folder",
            [](const Layout& l) {
                // Two folder levels, one with accents and one with blanks, make the line both
                // escaped and long. The value must come back whole, since nothing else leads from
                // data.yml to these bottles.
                const fs::path bottles = l.home() / "Jeux" / accented_name / long_name;
                const fs::path data = l.home() / ".var/app/com.usebottles.bottles/data";
                l.file(data / "bottles" / "data.yml",
                       pyyaml_line("custom_bottles_path", bottles.string(), 0, 4));
                const fs::path bottle = bottles / "Deus-Ex";
                l.bottle_config(bottle, "Deus-Ex", false);
                const fs::path game = l.game_in_prefix(bottle);
                return Expected{fs::canonical(game), registry_source("Bottles bottle", bottle), {}};
            }}),
    [](const auto& c) { return std::string(c.param.label); });

// Where none of the launchers' places holds the game, each says why.
INSTANTIATE_TEST_SUITE_P(
    Absent, LauncherLayout,
    ::testing::Values(
        LayoutCase{"launchers_installed_with_nothing",
                   [](const Layout& l) {
                       // The folders are there but hold no files. The search must still report on
                       // each of the three launchers, with an empty folder and source in the
                       // result.
                       fs::create_directories(heroic_config(l));
                       fs::create_directories(lutris_games(l));
                       fs::create_directories(l.home() / ".local/share/bottles/bottles");
                       return Expected{
                           {},
                           "",
                           {"Heroic: no Wine prefix in its configuration or its default place",
                            "Lutris: no Wine prefix in its configuration or its default place",
                            "Bottles: no Wine prefix in its configuration or its default place"}};
                   }},
        // Only other games, and stale values: none is taken.
        LayoutCase{
            "only_decoys",
            [](const Layout& l) {
                // The first Deus Ex is a complete installation of its own, so that a folder exists
                // and holds a game is not enough to accept it.
                const fs::path first = l.deus_ex(l.home() / "Games" / "Heroic" / "Deus Ex");
                l.heroic_gog_installed(heroic_config(l), {first});
                const fs::path prefix = l.home() / "Games" / "deus-ex-invisible-war";
                l.prefix(prefix, "C:\\GOG Games\\Deus Ex Invisible War");
                // Makes the folder that the registry value names but leaves it empty. That brings
                // out the "is not the game's folder" wording, where a missing folder would be
                // reported as one that does not exist.
                fs::create_directories(prefix / "drive_c" / "GOG Games" / "Deus Ex Invisible War");
                // The exe named here is never created. The folder above System is still looked at
                // and refused for lack of Content/DX2/Maps, as the last expected note tells.
                l.lutris_game(lutris_games(l), "deus-ex-invisible-war", prefix,
                              prefix / "drive_c" / "GOG Games" / "Deus Ex Invisible War" /
                                  "System" / "DX2.exe");
                const fs::path file = lutris_games(l) / "deus-ex-invisible-war-1735689000.yml";
                const std::string by = "the game's exe in " + file.string();
                const fs::path left = prefix / "drive_c" / "GOG Games" / "Deus Ex Invisible War";
                // The same folder appears in two spellings: the note on the registry gives it in
                // canonical form, because it was reached through the c: link, and the note on the
                // exe gives it as the Lutris file has it.
                return Expected{{},
                                "",
                                {"the install_path in " +
                                     (heroic_config(l) / "gog_store" / "installed.json").string() +
                                     ": " + first.string() +
                                     " is not the game's folder (it holds no Content/DX2/Maps)",
                                 "Lutris prefix " + prefix.string() + " (named in " +
                                     file.string() +
                                     "): stale ION_ROOT_PC = C:\\GOG Games\\Deus Ex Invisible War, "
                                     "which is not the game's folder (" +
                                     fs::canonical(left).string() + " holds no Content/DX2/Maps)",
                                 by + ": " + left.string() +
                                     " is not the game's folder (it holds no Content/DX2/Maps)"}};
            }}),
    [](const auto& c) { return std::string(c.param.label); });

} // namespace
} // namespace varnwick
