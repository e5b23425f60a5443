// The game in Steam's layouts as Steam's installs and tools leave them: each
// root, each kind of libraryfolders.vdf, libraries in other letter case, and
// the decoys beside the game that must never be taken for it.
#include "catalogue/game_discovery.h"

#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <optional>

namespace varnwick {
namespace {

namespace fs = std::filesystem;

// One library for the two writers of the numbered-block form, current_library_folders and
// python_library_folders. Its place in the vector becomes its number in the file, so the order
// given in a layout is the order of the list.
struct Library {
    fs::path path;
    // App ids as text, written as the keys of the library's "apps" block. They are what the list
    // claims: nothing here ties them to a manifest on disk, so a layout can list a game that is
    // not there, or leave out one that is.
    std::vector<std::string> apps;
};

// Steam's libraryfolders.vdf today: tab-separated, one key per line, a
// numbered block per library with its apps.
std::string current_library_folders(const std::vector<Library>& libraries) {
    // The outer brace opened here is closed by the return below. The text is built by hand rather
    // than by a writer from the catalogue, so that the reader is tested against bytes it had no
    // part in.
    std::string text = "\"libraryfolders\"\n{\n";
    for (std::size_t i = 0; i < libraries.size(); ++i) {
        // The path goes in without escaping, so it must hold no quote and no backslash. A folder
        // name that needs escapes belongs in python_library_folders.
        text += "\t\"" + std::to_string(i) + "\"\n\t{\n\t\t\"path\"\t\t\"" +
                libraries[i].path.string() +
                "\"\n\t\t\"label\"\t\t\"\"\n\t\t\"contentid\"\t\t\"5871603245237423152\"\n"
                "\t\t\"totalsize\"\t\t\"0\"\n\t\t\"update_clean_bytes_tally\"\t\t\"3094518\"\n"
                "\t\t\"time_last_update_verified\"\t\t\"1735689000\"\n\t\t\"apps\"\n\t\t{\n";
        // A library without apps still gets its "apps" block, an empty one, so {native, {}} gives
        // a list that names the library and claims nothing about its games.
        for (const auto& app : libraries[i].apps) {
            text += "\t\t\t\"" + app + "\"\t\t\"2143830016\"\n";
        }
        text += "\t\t}\n\t}\n";
    }
    return text + "}\n";
}

// Steam's older file: the numbered keys are the library paths themselves, the
// root not among them.
std::string old_library_folders(const std::vector<fs::path>& paths) {
    std::string text = "\"LibraryFolders\"\n{\n\t\"TimeNextStatsReport\"\t\t\"1735775400\"\n"
                       "\t\"ContentStatsID\"\t\t\"-4380119214557962137\"\n";
    // Numbers start at 1 here, not at 0 as in the current form: old_library_folders({card}) writes
    // the single pair "1" and the card's path. There are no apps in this form, so a search has to
    // find out from the library itself whether the game is there.
    for (std::size_t i = 0; i < paths.size(); ++i) {
        text += "\t\"" + std::to_string(i + 1) + "\"\t\t\"" + paths[i].string() + "\"\n";
    }
    return text + "}\n";
}

// A text as the common Python VDF library escapes it: C's escapes for the
// control characters, and \\ \? \' \" for those four.
std::string python_escaped(const std::string& text) {
    // The two strings run in parallel: the character at a position in the first is written as a
    // backslash and the letter at the same position in the second. The tab is at 1 in both, so it
    // becomes \t. Add to both at once and at the same place, or later pairs shift.
    static const std::string controls = "\n\t\v\b\r\f\a";
    static const std::string letters = "ntvbrfa";
    std::string out;
    for (const char c : text) {
        if (const auto at = controls.find(c); at != std::string::npos) {
            out += '\\';
            out += letters[at];
        } else if (c == '\\' || c == '?' || c == '\'' || c == '"') {
            out += '\\';
            out += c;
        } else {
            out += c;
        }
    }
    return out;
}

// As that library dumps a file (pretty=False): no indentation, a blank
// between key and value, and the "mounted" key such tools keep.
std::string python_library_folders(const std::vector<Library>& libraries) {
    // A plain value comes before the numbered blocks, so a reader of the list must pass over
    // entries that are not libraries.
    std::string text = "\"libraryfolders\"\n{\n\"contentstatsid\" \"-4380119214557962137\"\n";
    for (std::size_t i = 0; i < libraries.size(); ++i) {
        // Here the path is escaped, unlike in the two writers above. That lets a layout use a
        // folder name with an apostrophe or a question mark and checks that the reader turns it
        // back into the name on disk.
        text += "\"" + std::to_string(i) + "\"\n{\n\"path\" \"" +
                python_escaped(libraries[i].path.string()) +
                "\"\n\"label\" \"\"\n\"mounted\" \"1\"\n\"contentid\" \"5871603245237423152\"\n"
                "\"apps\"\n{\n";
        for (const auto& app : libraries[i].apps) {
            text += "\"" + app + "\" \"2143830016\"\n";
        }
        text += "}\n}\n";
    }
    return text + "}\n";
}

// An app's manifest as Steam writes it.
std::string manifest(const std::string& app, const std::string& name,
                     const std::string& installdir) {
    // The values go in unescaped, so name and installdir must hold no quote or backslash. The
    // installdir is a bare folder name, which belongs below the library's steamapps/common.
    return "\"AppState\"\n{\n\t\"appid\"\t\t\"" + app +
           "\"\n\t\"universe\"\t\t\"1\"\n\t\"name\"\t\t\"" + name +
           "\"\n\t\"StateFlags\"\t\t\"4\"\n\t\"installdir\"\t\t\"" + installdir +
           "\"\n\t\"LastUpdated\"\t\t\"1735689000\"\n\t\"SizeOnDisk\"\t\t\"2143830016\"\n"
           "\t\"buildid\"\t\t\"1234567\"\n\t\"InstalledDepots\"\n\t{\n\t\t\"" +
           std::to_string(std::stoi(app) + 1) +
           "\"\n\t\t{\n\t\t\t\"manifest\"\t\t\"7166474358069539330\"\n\t\t\t\"size\"\t\t"
           "\"2143830016\"\n\t\t}\n\t}\n\t\"UserConfig\"\n\t{\n\t\t\"language\"\t\t\"english\"\n"
           "\t}\n}\n";
}

// A Proton prefix's system.reg as Wine writes it, the 32-bit installer's
// value in the 32-bit view; the path's backslashes doubled.
std::string proton_registry(const fs::path& game_folder) {
    // Z: stands for the root of the Linux file system, so an absolute path can follow it directly.
    // /tmp/t/DXIW is written into the file as Z:\\tmp\\t\\DXIW, with two backslash characters for
    // each slash.
    std::string value = "Z:";
    for (const char c : game_folder.string()) {
        // Both arms are made std::string so that the conditional has one type; the literal "\\\\"
        // is two characters in the file.
        value += c == '/' ? std::string("\\\\") : std::string(1, c);
    }
    return "WINE REGISTRY Version 2\n;; All keys relative to \\\\Machine\n\n#arch=win64\n\n"
           "[Software\\\\Wow6432Node\\\\Ion Storm\\\\Deus Ex - Invisible War] 1735689000\n"
           "#time=1db5c9d5e1a2b3c\n\"ION_ROOT_PC\"=\"" +
           value + "\"\n";
}

// Looks for a part of a note, so a caller may give just the beginning or one telling number. An
// empty part would match whatever note is there, which is why a layout with no note to check must
// skip the call.
bool has_note(const GameDiscovery& found, const std::string& part) {
    return std::any_of(found.notes.begin(), found.notes.end(), [&](const std::string& note) {
        return note.find(part) != std::string::npos;
    });
}

// Builds a player's home and an SD card inside a temporary folder and runs the search on them.
// GoogleTest makes a new fixture for each test, so layouts do not see each other's files. The
// helpers are public and const because the layouts below are free lambdas that get the fixture by
// const reference.
class SteamDiscoveryTest : public ::testing::Test {
public:
    // A path and no more: the folder comes into being when something is written below it. The same
    // goes for the roots and the card, so a layout that does not touch one of them leaves it
    // absent.
    fs::path home() const { return dir_.path() / "home"; }
    fs::path native() const { return home() / ".local" / "share" / "Steam"; }
    fs::path flatpak() const {
        return home() / ".var" / "app" / "com.valvesoftware.Steam" / ".local" / "share" / "Steam";
    }
    // Beside the home and not in it, so a library here can be reached through a list but not by
    // looking through the home.
    fs::path card() const { return dir_.path() / "card"; }

    // TempDir::write is given a path relative to its own folder, while the layouts work with full
    // paths, so the path is turned round here. It must lie below the temporary folder.
    void file(const fs::path& path, const std::string& bytes) const {
        dir_.write(fs::relative(path, dir_.path()).string(), bytes);
    }
    // The game installed in a library; gives its folder.
    fs::path install(const fs::path& library, const std::string& steamapps = "steamapps",
                     const std::string& installdir = "Deus Ex Invisible War") const {
        // The manifest and the folder are made from the same installdir, so that following the
        // manifest leads to the folder returned. The steamapps name is a parameter for the layouts
        // in capitals.
        file(library / steamapps / "appmanifest_6920.acf",
             manifest("6920", "Deus Ex: Invisible War", installdir));
        return game(library / steamapps / "common" / installdir);
    }
    fs::path game(const fs::path& at) const {
        fs::create_directories(at / "Content" / "DX2" / "Maps");
        fs::create_directories(at / "System");
        return at;
    }
    // Decoys: Deus Ex (app 6910) beside it, its folder made to look like this
    // game's, and its Proton prefix naming a folder that looks like the game's.
    void decoys(const fs::path& library, const std::string& steamapps = "steamapps") const {
        // The manifest, the folder and the prefix each offer a wrong answer of their own. Only the
        // app's number in the file name and in the prefix's path tells them from the real ones.
        file(library / steamapps / "appmanifest_6910.acf", manifest("6910", "Deus Ex", "Deus Ex"));
        game(library / steamapps / "common" / "Deus Ex");
        const fs::path other = library / steamapps / "compatdata" / "6910" / "pfx";
        fs::create_directories(other / "drive_c");
        // The same folder elsewhere/DXIW serves each library given decoys, and it does look like a
        // game. A search that read this registry would have a believable folder to return, and the
        // tests would see it as a wrong folder or as a game found where none is.
        file(other / "system.reg", proton_registry(game(dir_.path() / "elsewhere" / "DXIW")));
    }
    // Runs a fresh search on what is on disk at that moment, so the layout must be complete before
    // the call. The third text is the home made for this test, and the second names a folder that
    // no test here makes.
    GameDiscovery discover() const {
        return discover_game({"", (dir_.path() / "no-prefix").string(), home().string(), ""});
    }

protected:
    testing::TempDir dir_;
};

// One row of the found cases: make writes the files and gives back what the search should then
// report, so the expected paths are built next to the files they describe.
struct SteamLayout {
    // Becomes the last part of the test's name, so it must be unique in the suite and made of
    // letters, digits and underscores.
    const char* label;
    // Writes the layout; gives the game's folder, the library that holds it
    // and the steamapps folder's name there.
    std::function<std::tuple<fs::path, fs::path, std::string>(const SteamDiscoveryTest&)> make;
    std::string note; // a note the search leaves (%C: the card); empty: none asked for
    // Text expected after the manifest's name, inside the brackets of the source. It starts with
    // its own comma, and the default lets the other rows leave it out.
    std::string source_tail = "";
};

class SteamDiscoveryLayout : public SteamDiscoveryTest,
                             public ::testing::WithParamInterface<SteamLayout> {};

TEST_P(SteamDiscoveryLayout, FindsTheGameItsSourceAndItsProtonPrefix) {
    const auto& c = GetParam();
    // The layout has to be written before discover() runs. The folder, the library and the
    // steamapps name come back separately because the source names the library while the prefix is
    // built from the library and that name.
    const auto [folder, library, steamapps] = c.make(*this);
    const GameDiscovery found = discover();
    EXPECT_EQ(found.problem, DiscoveryProblem::none) << ::testing::PrintToString(found.notes);
    EXPECT_EQ(found.folder, folder);
    // With the game on the card and no tail this reads "the Steam library <card>
    // (appmanifest_6920.acf)". The comparison is exact, so the library must be spelled as it is on
    // disk.
    EXPECT_EQ(found.source, "the Steam library " + library.string() + " (appmanifest_6920.acf" +
                                c.source_tail + ")");
    // No layout of this suite creates compatdata/6920, so the search is expected to say where the
    // prefix belongs even while it does not exist yet.
    EXPECT_EQ(found.proton_prefix, library / steamapps / "compatdata" / "6920" / "pfx");
    if (!c.note.empty()) {
        std::string note = c.note;
        // Each round starts again from the front, so a note may name the card more than once, as
        // the one about letter case does. The loop ends only if the path put in does not itself
        // contain the mark.
        for (auto at = note.find("%C"); at != std::string::npos; at = note.find("%C")) {
            note.replace(at, 2, card().string());
        }
        EXPECT_TRUE(has_note(found, note)) << note << ::testing::PrintToString(found.notes);
    }
}

using Made = std::tuple<fs::path, fs::path, std::string>;

INSTANTIATE_TEST_SUITE_P(
    Cases, SteamDiscoveryLayout,
    ::testing::Values(
        SteamLayout{"current_file_game_in_the_root",
                    [](const SteamDiscoveryTest& test) {
                        // The plain case: one root that lists itself with both apps, so the list,
                        // the manifest and the folder agree.
                        test.file(test.native() / "steamapps" / "libraryfolders.vdf",
                                  current_library_folders({{test.native(), {"6910", "6920"}}}));
                        test.decoys(test.native());
                        return Made{test.install(test.native()), test.native(), "steamapps"};
                    },
                    ""},
        SteamLayout{"current_file_game_on_the_card_steam_linked",
                    [](const SteamDiscoveryTest& test) {
                        test.file(test.native() / "steamapps" / "libraryfolders.vdf",
                                  current_library_folders({{test.native(), {"6910", "228980"}},
                                                           {test.card(), {"6920"}}}));
                        fs::create_directories(test.home() / ".steam");
                        // With these links the same root can be reached by three paths. ~/.steam
                        // must exist before they are made, because creating a link does not create
                        // its parent folder.
                        fs::create_directory_symlink(test.native(),
                                                     test.home() / ".steam" / "steam");
                        fs::create_directory_symlink(test.native(),
                                                     test.home() / ".steam" / "root");
                        test.decoys(test.native());
                        test.decoys(test.card());
                        return Made{test.install(test.card()), test.card(), "steamapps"};
                    },
                    ""},
        SteamLayout{"old_file",
                    [](const SteamDiscoveryTest& test) {
                        // The list names the card and says nothing of apps, so the game must be
                        // found by its manifest on the card. The root is not in the list either
                        // and holds a decoy.
                        test.file(test.native() / "steamapps" / "libraryfolders.vdf",
                                  old_library_folders({test.card()}));
                        test.decoys(test.native());
                        return Made{test.install(test.card()), test.card(), "steamapps"};
                    },
                    ""},
        SteamLayout{"python_library_file",
                    [](const SteamDiscoveryTest& test) {
                        // The list spells the folder Player\'s Games\?. If the reader kept those
                        // backslashes, the path would lead nowhere, so finding the game shows that
                        // both escapes were undone.
                        test.file(
                            test.native() / "steamapps" / "libraryfolders.vdf",
                            python_library_folders({{test.native(), {"6910"}},
                                                    {test.card() / "Player's Games?", {"6920"}}}));
                        test.decoys(test.native());
                        const fs::path library = test.card() / "Player's Games?";
                        return Made{test.install(library), library, "steamapps"};
                    },
                    ""},
        SteamLayout{"hand_edited_file_with_a_byte_order_mark_bare_words_and_escapes",
                    [](const SteamDiscoveryTest& test) {
                        const fs::path library = test.card() / "Player's ?Games";
                        // The root's path stands here as a bare word, which works as long as the
                        // temporary folder's path has no blank, quote or brace. The card's path is
                        // quoted because the library's name has a blank, and it carries the
                        // escapes \' and \?. Comments stand both on a line of their own and after
                        // a value.
                        test.file(test.native() / "steamapps" / "libraryfolders.vdf",
                                  "\xEF\xBB\xBF// libraries\nlibraryfolders {\n  0 { path " +
                                      test.native().string() + " }\n  1 {\n    path \"" +
                                      test.card().string() +
                                      "/Player\\'s \\?Games\" // the card\n    apps { 6920 1 }\n"
                                      "  }\n}\n");
                        test.decoys(test.native());
                        return Made{test.install(library), library, "steamapps"};
                    },
                    ""},
        SteamLayout{
            "older_steam_with_steamapps_in_capitals",
            [](const SteamDiscoveryTest& test) {
                // The capitals are used for the list, the decoys, the installation and the
                // expected prefix alike. Passing the name to one helper and not to another would
                // give the library two different folders on a file system that tells case apart.
                test.file(test.native() / "SteamApps" / "libraryfolders.vdf",
                          old_library_folders({test.card()}));
                test.decoys(test.native(), "SteamApps");
                test.decoys(test.card(), "SteamApps");
                return Made{test.install(test.card(), "SteamApps"), test.card(), "SteamApps"};
            },
            ""},
        SteamLayout{"only_the_copy_in_config",
                    [](const SteamDiscoveryTest& test) {
                        // The decoys below still create steamapps in the root, so that folder is
                        // there but has no list in it. The search must go on to config and not
                        // stop because steamapps exists.
                        test.file(test.native() / "config" / "libraryfolders.vdf",
                                  current_library_folders(
                                      {{test.native(), {}}, {test.card(), {"6920"}}}));
                        test.decoys(test.native());
                        return Made{test.install(test.card()), test.card(), "steamapps"};
                    },
                    ""},
        SteamLayout{"library_renamed_in_letter_case",
                    [](const SteamDiscoveryTest& test) {
                        // The list says steamlibrary and the disk has SteamLibrary. The expected
                        // folder, source and prefix use the spelling on disk, and the note gives
                        // both, so the player can see what was assumed.
                        test.file(
                            test.native() / "steamapps" / "libraryfolders.vdf",
                            current_library_folders(
                                {{test.native(), {}}, {test.card() / "steamlibrary", {"6920"}}}));
                        test.decoys(test.native());
                        return Made{test.install(test.card() / "SteamLibrary"),
                                    test.card() / "SteamLibrary", "steamapps"};
                    },
                    "Steam library %C/steamlibrary (listed in libraryfolders.vdf) is not there as "
                    "written; taken as %C/SteamLibrary, which differs from it only in letter "
                    "case"},
        // Steam in its sandbox names its own root ~/.local/share/Steam: that
        // entry is the Flatpak's root, whose apps decide between two copies.
        SteamLayout{"flatpak_naming_its_root_as_the_sandbox_does",
                    [](const SteamDiscoveryTest& test) {
                        // The first entry names native(), which this layout does not create; read
                        // literally it would be a missing library. Taken as the Flatpak's root, it
                        // is the entry that lists app 6920.
                        test.file(test.flatpak() / "steamapps" / "libraryfolders.vdf",
                                  current_library_folders(
                                      {{test.native(), {"6920"}}, {test.card(), {"6910"}}}));
                        // A second full copy of the game, whose returned folder is dropped on
                        // purpose. The card is listed with 6910 alone, so the list speaks for the
                        // copy in the Flatpak's root, and the source tail gives that as the
                        // reason.
                        test.install(test.card());
                        test.decoys(test.card());
                        return Made{test.install(test.flatpak()), test.flatpak(), "steamapps"};
                    },
                    "", ", the library libraryfolders.vdf lists it in"},
        SteamLayout{"snap",
                    [](const SteamDiscoveryTest& test) {
                        const fs::path snap = test.home() / "snap" / "steam" / "common" / ".local" /
                                              "share" / "Steam";
                        test.file(snap / "steamapps" / "libraryfolders.vdf",
                                  current_library_folders({{snap, {"6910", "6920"}}}));
                        test.decoys(snap);
                        return Made{test.install(snap), snap, "steamapps"};
                    },
                    ""},
        SteamLayout{"snap_data_home",
                    [](const SteamDiscoveryTest& test) {
                        const fs::path snap = test.home() / ".snap" / "data" / "steam" / "common" /
                                              ".local" / "share" / "Steam";
                        // The root lists itself with no apps and sends the search on to the card,
                        // so this row tests both finding the root and following its list.
                        test.file(snap / "steamapps" / "libraryfolders.vdf",
                                  current_library_folders({{snap, {}}, {test.card(), {"6920"}}}));
                        test.decoys(snap);
                        return Made{test.install(test.card()), test.card(), "steamapps"};
                    },
                    ""},
        SteamLayout{"debian_package",
                    [](const SteamDiscoveryTest& test) {
                        const fs::path debian = test.home() / ".steam" / "debian-installation";
                        test.file(debian / "steamapps" / "libraryfolders.vdf",
                                  current_library_folders({{debian, {"6920"}}}));
                        test.decoys(debian);
                        return Made{test.install(debian), debian, "steamapps"};
                    },
                    ""}),
    [](const auto& c) { return std::string(c.param.label); });

// Where the game is not found: what each Steam place says, and decoys that
// must not be taken for the game (Deus Ex, app 6910, and its prefix).
struct AbsentLayout {
    const char* label;
    // Returns nothing, unlike the make of SteamLayout, because there is no folder or prefix to
    // expect.
    std::function<void(const SteamDiscoveryTest&)> make;
    // Each of these must be found in some note. Further notes are allowed, apart from those that
    // mention 6910.
    std::vector<std::string> notes; // among the notes; %H: the home, %C: the card
};

class SteamDiscoveryAbsent : public SteamDiscoveryTest,
                             public ::testing::WithParamInterface<AbsentLayout> {};

TEST_P(SteamDiscoveryAbsent, SaysWhyAndTakesNoDecoy) {
    const auto& c = GetParam();
    c.make(*this);
    const GameDiscovery found = discover();
    // The missing game has its own problem value, so the test checks it and the empty folder and
    // prefix too: a search that gave up must not leave half an answer behind.
    EXPECT_EQ(found.problem, DiscoveryProblem::not_found);
    EXPECT_FALSE(found.found()) << found.folder;
    EXPECT_TRUE(found.proton_prefix.empty()) << found.proton_prefix;
    // Copied and not taken by reference, because the marks are replaced in place and the parameter
    // is const.
    for (std::string note : c.notes) {
        for (const auto& [mark, path] : {std::pair{"%H", home()}, std::pair{"%C", card()}}) {
            for (auto at = note.find(mark); at != std::string::npos; at = note.find(mark)) {
                note.replace(at, 2, path.string());
            }
        }
        EXPECT_TRUE(has_note(found, note)) << note << ::testing::PrintToString(found.notes);
    }
    // Another game's prefix is not read at all.
    EXPECT_FALSE(has_note(found, "6910")) << ::testing::PrintToString(found.notes);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SteamDiscoveryAbsent,
    ::testing::Values(
        AbsentLayout{"only_deus_ex_installed",
                     [](const SteamDiscoveryTest& test) {
                         test.file(test.native() / "steamapps" / "libraryfolders.vdf",
                                   current_library_folders({{test.native(), {"6910"}}}));
                         test.decoys(test.native());
                     },
                     {"Steam library %H/.local/share/Steam: the game is not installed there (no "
                      "steamapps/appmanifest_6920.acf)"}},
        AbsentLayout{
            "library_with_the_game_gone",
            [](const SteamDiscoveryTest& test) {
                // Nothing is written below the card, so the library that should hold the game does
                // not exist. The note names app 6920 to tell the player that this is the library
                // that matters.
                test.file(
                    test.native() / "steamapps" / "libraryfolders.vdf",
                    current_library_folders({{test.native(), {"6910"}}, {test.card(), {"6920"}}}));
                test.decoys(test.native());
            },
            {"Steam library %C (listed in libraryfolders.vdf with app 6920) is not there"}},
        AbsentLayout{"library_in_two_other_letter_cases",
                     [](const SteamDiscoveryTest& test) {
                         test.file(test.native() / "steamapps" / "libraryfolders.vdf",
                                   current_library_folders(
                                       {{test.native(), {}}, {test.card() / "lib", {"6920"}}}));
                         // Both names hold a complete game, and still neither may be taken: lib
                         // differs from LIB and from Lib in case alone, so there is no ground to
                         // choose. This needs a file system that keeps the two names apart.
                         test.install(test.card() / "LIB");
                         test.install(test.card() / "Lib");
                     },
                     {"Steam library %C/lib (listed in libraryfolders.vdf) is not there as "
                      "written, and two names there differ only in letter case: %C/LIB and "
                      "%C/Lib",
                      "Steam library %C/lib (listed in libraryfolders.vdf with app 6920) is not "
                      "there"}},
        // The capitals of older Steam hide no broken file.
        AbsentLayout{"broken_list_in_steamapps_in_capitals",
                     [](const SteamDiscoveryTest& test) {
                         test.file(test.native() / "SteamApps" / "libraryfolders.vdf",
                                   "\"LibraryFolders\"\n{\n\t\"1\"\t\t\"" + test.card().string() +
                                       "\n}\n");
                         // The game is really on the card, but the one list that leads there
                         // cannot be read, so the result is still not_found and the note has to
                         // explain it.
                         test.install(test.card());
                     },
                     {"%H/.local/share/Steam/SteamApps/libraryfolders.vdf does not parse: line 5: "
                      "a quoted text is not closed"}}),
    [](const auto& c) { return std::string(c.param.label); });

// Without a manifest, the registry of the game's own Proton prefix, in a
// library of older Steam's capitals.
TEST_F(SteamDiscoveryTest, TheProtonPrefixBelowSteamAppsInCapitalsIsRead) {
    file(native() / "SteamApps" / "libraryfolders.vdf", old_library_folders({card()}));
    decoys(card(), "SteamApps");
    // Outside the home and the card, and with no manifest for app 6920 written anywhere, so the
    // registry is what leads to this folder.
    const fs::path installed = game(dir_.path() / "Games" / "DXIW");
    const fs::path pfx = card() / "SteamApps" / "compatdata" / "6920" / "pfx";
    fs::create_directories(pfx / "drive_c");
    fs::create_directories(pfx / "dosdevices");
    // The link's target is relative to dosdevices, so it leads to the drive_c beside it. The z:
    // link to the root is what turns Z:\tmp\t back into /tmp/t.
    fs::create_directory_symlink("../drive_c", pfx / "dosdevices" / "c:");
    fs::create_directory_symlink("/", pfx / "dosdevices" / "z:");
    file(pfx / "system.reg", proton_registry(installed));
    const GameDiscovery found = discover();
    // Compared in canonical form, since the temporary folder may itself be reached through a link.
    EXPECT_EQ(found.folder, fs::canonical(installed)) << ::testing::PrintToString(found.notes);
    std::string windows_path = "Z:" + installed.string();
    // Single backslashes here, although the registry file has them doubled: the source shows the
    // value after it has been read, such as Z:\tmp\t\Games\DXIW.
    std::replace(windows_path.begin(), windows_path.end(), '/', '\\');
    EXPECT_EQ(found.source, "the registry of the Proton prefix of the Steam library " +
                                card().string() + " (ION_ROOT_PC = " + windows_path + ")");
    EXPECT_EQ(found.proton_prefix, pfx);
}

// A card taken out may leave its mount folder behind, empty: the same hint
// as for one that is gone. Mount folders lie below /run/media, which only
// the system may write to on a player's machine.
TEST_F(SteamDiscoveryTest, AnEmptyMountFolderOfACardIsAskedAbout) {
    std::error_code error;
    // The overload with an error code is used so that a refusal leads to the skip below and not to
    // an exception. A folder that is already there is no error.
    fs::create_directories("/run/media", error);
    // mkdtemp needs the six X at the very end and overwrites them with the name it chose, so this
    // is a std::string that can be written to, and from then on it holds the real path.
    std::string mount = "/run/media/mmcblk0p1-varnwick-XXXXXX";
    if (error || mkdtemp(mount.data()) == nullptr) {
        GTEST_SKIP() << "this user cannot make a folder below /run/media";
    }
    // This folder lies outside dir_, which therefore does not clean it up. The destructor removes
    // it however the test ends, and takes an error code because an exception leaving a destructor
    // would end the program. It is made after mkdtemp has succeeded, so a skipped test removes
    // nothing, and it removes the new folder alone, not /run/media.
    struct Removed {
        fs::path path;
        ~Removed() {
            std::error_code ignored;
            fs::remove_all(path, ignored);
        }
    } removed{mount};
    file(native() / "steamapps" / "libraryfolders.vdf",
         current_library_folders({{native(), {}}, {mount, {"6920"}}}));
    // Built after mkdtemp, since it needs the name that was chosen.
    const std::string note = "Steam library " + mount +
                             " (listed in libraryfolders.vdf with app 6920) is an empty folder: "
                             "is the SD card in?";
    const GameDiscovery empty = discover();
    EXPECT_FALSE(empty.found());
    EXPECT_TRUE(has_note(empty, note)) << ::testing::PrintToString(empty.notes);
    // With the card in, its folder is looked into.
    fs::create_directories(fs::path(mount) / "steamapps");
    // A second search on the same files, with an empty steamapps folder as the one difference. The
    // hint about the card must give way to the ordinary note that the game is not installed there.
    const GameDiscovery in = discover();
    EXPECT_FALSE(has_note(in, note)) << ::testing::PrintToString(in.notes);
    EXPECT_TRUE(has_note(in, "Steam library " + mount + ": the game is not installed there"))
        << ::testing::PrintToString(in.notes);
}

} // namespace
} // namespace varnwick
