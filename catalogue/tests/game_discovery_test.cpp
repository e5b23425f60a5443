/*
 * Builds homes, Wine prefixes and Steam libraries in a temporary directory and runs the search on
 * them. The helpers at the top write the text of system.reg, libraryfolders.vdf and the app
 * manifest; the fixture puts them in place and hands discover_game a home inside that directory.
 * The first tests take the sources one by one in the order of the search. The later ones check
 * that broken or useless files are noted while the search goes on, and what is said when nothing
 * is found.
 */
#include "catalogue/game_discovery.h"

#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace varnwick {
namespace {

namespace fs = std::filesystem;

// The view and the value go in as they are, so callers pass them already escaped: "C:\\\\Games" in
// the source is C:\\Games in the file and C:\Games once read.
std::string registry_file(const std::string& view, const std::string& escaped_value) {
    return "WINE REGISTRY Version 2\n;; All keys relative to \\\\Machine\n\n#arch=win64\n\n[" +
           view + "] 1734690000\n#time=1db52a1c3e5f8a0\n\"ION_ROOT_PC\"=\"" + escaped_value +
           "\"\n";
}

// Backslashes are doubled once for C++ and once for the registry file, unlike the key names the
// search itself uses.
const std::string view32 = "Software\\\\Wow6432Node\\\\Ion Storm\\\\Deus Ex - Invisible War";
const std::string view64 = "Software\\\\Ion Storm\\\\Deus Ex - Invisible War";

// Writes the newer form, where each numbered entry is a block with a "path"; the older form is
// spelled out in the test that needs it.
std::string library_folders(const std::vector<std::string>& paths) {
    std::string text = "\"libraryfolders\"\n{\n";
    for (std::size_t i = 0; i < paths.size(); ++i) {
        text += "\t\"" + std::to_string(i) + "\"\n\t{\n\t\t\"path\"\t\t\"" + paths[i] +
                "\"\n\t\t\"label\"\t\t\"\"\n\t}\n";
    }
    return text + "}\n";
}

std::string manifest(const std::string& installdir) {
    return "\"AppState\"\n{\n\t\"appid\"\t\t\"6920\"\n\t\"name\"\t\t\"Deus Ex: Invisible War\"\n"
           "\t\"installdir\"\t\t\"" +
           installdir + "\"\n}\n";
}

// A part is enough, since the notes also contain paths that change with the temporary directory.
bool has_note(const GameDiscovery& discovery, const std::string& part) {
    return std::any_of(
        discovery.notes.begin(), discovery.notes.end(),
        [&](const std::string& note) { return note.find(part) != std::string::npos; });
}

// Everything hangs below dir_: home() holds the Steam home, and card() stands for a second library
// outside the home. No folder exists until a test makes it, so each test decides which sources can
// answer.
class GameDiscoveryTest : public ::testing::Test {
protected:
    fs::path home() const { return dir_.path() / "home"; }
    fs::path steam() const { return home() / ".local" / "share" / "Steam"; }
    fs::path card() const { return dir_.path() / "card"; }

    void folder(const fs::path& path) const { fs::create_directories(path); }
    void file(const fs::path& path, const std::string& bytes) const {
        fs::create_directories(path.parent_path());
        // dir_.write is given the path relative to the directory, so path must lie below dir_.
        dir_.write(fs::relative(path, dir_.path()).string(), bytes);
    }
    // A prefix as Wine makes it: drive_c, and dosdevices with c: and z:.
    fs::path prefix(const fs::path& at) const {
        folder(at / "drive_c");
        folder(at / "dosdevices");
        // A relative link is resolved from the folder that holds it, so from dosdevices this leads
        // to drive_c beside it.
        fs::create_directory_symlink("../drive_c", at / "dosdevices" / "c:");
        fs::create_directory_symlink("/", at / "dosdevices" / "z:");
        return at;
    }
    // With no arguments the prefix falls back to .wine below home(), which is absent unless the
    // test makes it.
    GameDiscovery discover(std::string wine_prefix = "", std::string variable = "") const {
        return discover_game({variable, wine_prefix, home().string()});
    }

    testing::TempDir dir_;
};

TEST_F(GameDiscoveryTest, TheEnvironmentVariableComesFirst) {
    const fs::path wine = prefix(dir_.path() / "wine");
    file(wine / "system.reg", registry_file(view32, "C:\\\\Games"));
    folder(wine / "drive_c" / "Games");
    const GameDiscovery found = discover(wine.string(), "/somewhere/else");
    // This folder does not exist, while the prefix holds a complete answer: the variable wins and
    // is not checked.
    EXPECT_EQ(found.folder, "/somewhere/else");
    EXPECT_EQ(found.source, "the environment variable VARNWICK_GAME");
}

TEST_F(GameDiscoveryTest, ThePrefixRegistryMapsTheDriveAndTheLetterCase) {
    const fs::path wine = prefix(dir_.path() / "wine");
    file(wine / "system.reg", registry_file(view32, "C:\\\\Games\\\\Deus Ex - Invisible War\\\\"));
    folder(wine / "drive_c" / "games" / "DEUS EX - Invisible War");
    const GameDiscovery found = discover(wine.string());
    // The path keeps the c: link unresolved and takes the names from disk. The trailing backslash
    // adds no part here but stays in windows_path.
    EXPECT_EQ(found.folder, wine / "dosdevices" / "c:" / "games" / "DEUS EX - Invisible War");
    EXPECT_EQ(found.windows_path, "C:\\Games\\Deus Ex - Invisible War\\");
    EXPECT_NE(found.source.find("the registry of the Wine prefix " + wine.string()),
              std::string::npos);
}

TEST_F(GameDiscoveryTest, WithoutWineprefixWinesDefaultPrefixIsRead) {
    const fs::path wine = prefix(home() / ".wine");
    // Only the second view holds the value, so the first must be passed over without ending the
    // lookup. The drive letter is lower case here.
    file(wine / "system.reg", registry_file(view64, "c:\\\\DXIW"));
    folder(wine / "drive_c" / "DXIW");
    EXPECT_EQ(discover().folder, wine / "dosdevices" / "c:" / "DXIW");
}

TEST_F(GameDiscoveryTest, TheProtonPrefixOfEveryLibraryFolderIsRead) {
    file(steam() / "steamapps" / "libraryfolders.vdf",
         library_folders({steam().string(), card().string()}));
    const fs::path pfx = prefix(card() / "steamapps" / "compatdata" / "6920" / "pfx");
    const fs::path game = card() / "steamapps" / "common" / "Deus Ex Invisible War";
    folder(game);
    // z: links to the root, so the absolute Linux path behind "Z:" leads back to the game. Each
    // slash becomes the doubled backslash of the registry file.
    std::string z_path = "Z:" + game.string();
    std::string escaped;
    for (const char c : z_path) {
        escaped += c == '/' ? std::string("\\\\") : std::string(1, c);
    }
    file(pfx / "system.reg", registry_file(view64, escaped));
    // A prefix that does not exist has no system.reg, so the search goes on to the Proton
    // prefixes.
    const GameDiscovery found = discover((dir_.path() / "no-prefix").string());
    // The folder found runs through the z: link inside pfx, so the two paths are equal only once
    // links are resolved.
    EXPECT_EQ(fs::weakly_canonical(found.folder), fs::weakly_canonical(game));
    EXPECT_NE(found.source.find(pfx.string()), std::string::npos);
}

TEST_F(GameDiscoveryTest, TheAppManifestNamesTheFolderInItsLibrary) {
    // ~/.steam/steam is usually a link to the same home: read once.
    file(steam() / "steamapps" / "libraryfolders.vdf", library_folders({card().string()}));
    // The link's parent must exist first; making a link creates no folders.
    folder(home() / ".steam");
    fs::create_directory_symlink(steam(), home() / ".steam" / "steam");
    file(card() / "steamapps" / "appmanifest_6920.acf", manifest("Deus Ex Invisible War"));
    folder(card() / "steamapps" / "common" / "Deus Ex Invisible War");
    std::vector<std::string> notes;
    // Three folders are met, but the link and its target share one key, which leaves the Steam
    // home and the card.
    EXPECT_EQ(steam_libraries(home(), notes).size(), 2u);
    const GameDiscovery found = discover();
    EXPECT_EQ(found.folder, card() / "steamapps" / "common" / "Deus Ex Invisible War");
    EXPECT_EQ(found.source, "the Steam library " + card().string() + " (appmanifest_6920.acf)");
}

TEST_F(GameDiscoveryTest, TheFlatpakHomeAndSteamsOlderLibraryListCount) {
    const fs::path flatpak =
        home() / ".var" / "app" / "com.valvesoftware.Steam" / ".local" / "share" / "Steam";
    // The older form: the path is the value of "1" itself, beside an entry whose key is no number
    // and must be skipped. The block's name is also written in other letter case.
    file(flatpak / "steamapps" / "libraryfolders.vdf",
         "\"LibraryFolders\"\n{\n\t\"TimeNextStatsReport\"\t\t\"1\"\n\t\"1\"\t\t\"" +
             card().string() + "\"\n}\n");
    file(card() / "steamapps" / "appmanifest_6920.acf", manifest("DXIW"));
    folder(card() / "steamapps" / "common" / "DXIW");
    EXPECT_EQ(discover().folder, card() / "steamapps" / "common" / "DXIW");
}

TEST_F(GameDiscoveryTest, ARegistryValueThatLeadsNowhereGivesWayToTheManifest) {
    const fs::path wine = prefix(dir_.path() / "wine");
    // The prefix has only c: and z:, and drive_c stands in for C: alone, so D: leads nowhere. The
    // note shows the value with single backslashes, as read.
    file(wine / "system.reg", registry_file(view32, "D:\\\\Games"));
    file(steam() / "steamapps" / "appmanifest_6920.acf", manifest("DXIW"));
    folder(steam() / "steamapps" / "common" / "DXIW");
    const GameDiscovery found = discover(wine.string());
    EXPECT_EQ(found.folder, steam() / "steamapps" / "common" / "DXIW");
    EXPECT_TRUE(has_note(found, "names \"D:\\Games\", but the prefix has no drive D:"));
}

// One broken file and the words that must follow "does not parse: " in its note. The label becomes
// the test's name, so it may hold only letters, digits and underscores.
struct BrokenFile {
    const char* label;
    std::string relative; // below the Steam home, or the prefix for system.reg
    std::string bytes;
    std::string note;
};

class GameDiscoveryBrokenFile : public GameDiscoveryTest,
                                public ::testing::WithParamInterface<BrokenFile> {};

TEST_P(GameDiscoveryBrokenFile, IsNotedAndTheSearchGoesOn) {
    const auto& c = GetParam();
    file(steam() / c.relative, c.bytes);
    // A second library, listed nowhere but reached as a Steam home, holds the game.
    const fs::path flatpak =
        home() / ".var" / "app" / "com.valvesoftware.Steam" / ".local" / "share" / "Steam";
    file(flatpak / "steamapps" / "appmanifest_6920.acf", manifest("DXIW"));
    folder(flatpak / "steamapps" / "common" / "DXIW");
    // The prefix named here does not exist, so the only system.reg that can be read is the one a
    // case writes into the Proton prefix.
    const GameDiscovery found = discover((steam() / "steamapps" / "compatdata" / "x").string());
    EXPECT_EQ(found.folder, flatpak / "steamapps" / "common" / "DXIW");
    // The full path of the file is part of the expected note, so a complaint about another file
    // would not pass.
    EXPECT_TRUE(has_note(found, (steam() / c.relative).string() + " does not parse: " + c.note))
        << ::testing::PrintToString(found.notes);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GameDiscoveryBrokenFile,
    ::testing::Values(
        BrokenFile{"library_folders_unclosed", "steamapps/libraryfolders.vdf",
                   "\"libraryfolders\"\n{\n\t\"0\"\n\t{\n", "line 5: a block is not closed"},
        BrokenFile{"library_folders_without_its_block", "steamapps/libraryfolders.vdf",
                   "\"other\" \"x\"", "no libraryfolders block"},
        BrokenFile{"manifest_unquoted", "steamapps/appmanifest_6920.acf",
                   "\"AppState\"\n{\n\tinstalldir DXIW\n}\n", "line 3: expected a quoted text"},
        BrokenFile{"manifest_without_installdir", "steamapps/appmanifest_6920.acf",
                   "\"AppState\" { \"appid\" \"6920\" }",
                   "no AppState block with an installdir name"},
        BrokenFile{"manifest_installdir_climbing_out", "steamapps/appmanifest_6920.acf",
                   manifest("../../x"), "no AppState block with an installdir name"},
        BrokenFile{"proton_registry_cut", "steamapps/compatdata/6920/pfx/system.reg",
                   "WINE REGISTRY Version 2\n[" + view64 + "\n",
                   "line 2: a key name is not closed with ]"}),
    [](const auto& c) { return std::string(c.param.label); });

TEST_F(GameDiscoveryTest, NothingFoundSaysWhereItLooked) {
    // Makes the one Steam home that exists, so the count in the note is 1 and the word is in the
    // singular.
    folder(steam() / "steamapps");
    const GameDiscovery found = discover((dir_.path() / "wine").string());
    EXPECT_FALSE(found.found());
    EXPECT_TRUE(has_note(found, "VARNWICK_GAME is not set"));
    EXPECT_TRUE(has_note(found, "1 Steam library below " + home().string()));
}

TEST_F(GameDiscoveryTest, WithoutAHomeNothingIsLookedForInTheCurrentFolder) {
    // A Steam home and a prefix in the current folder, as ".steam" and ".wine".
    const fs::path here = fs::current_path();
    // The current folder belongs to the whole process, so it is put back before the expectation
    // and later tests do not start in a temporary directory.
    fs::current_path(dir_.path());
    const fs::path wine = prefix(dir_.path() / ".wine");
    file(wine / "system.reg", registry_file(view32, "C:\\\\DXIW"));
    // The prefix is complete, so a search that read .wine relative to the current folder would
    // find the game and fail the test.
    folder(wine / "drive_c" / "DXIW");
    const GameDiscovery found = discover_game({"", "", ""});
    fs::current_path(here);
    EXPECT_FALSE(found.found());
}

} // namespace
} // namespace varnwick
