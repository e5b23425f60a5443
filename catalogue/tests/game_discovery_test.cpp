/*
 * Makes homes, Wine prefixes and Steam libraries in a temporary folder, runs discover_game on them
 * and compares the folder, source, notes and problem that come back. Text builders write what
 * Wine, Steam and the launchers keep on disk; the fixture puts it in place and hands the search
 * its home and settings as arguments. The order under test is option, environment variable, Wine
 * prefix, Steam, then the other launchers. A wrong folder given by name ends the search, while a
 * stale one met on the way leaves a note and gives way to the next.
 */
#include "catalogue/game_discovery.h"

#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <iterator>

namespace varnwick {
namespace {

namespace fs = std::filesystem;

// One value to be written under a key of its own. Both texts go into the file as they are, so the
// caller has to double the backslashes in the key path as well as in the value.
struct RegistryValue {
    std::string view;
    std::string escaped_value;
};

// As a real Wine prefix writes system.reg (a 32-bit prefix has no Wow6432Node
// view; a 64-bit one keeps the 32-bit installer's value there), its keys in
// Wine's order, by name without regard to case. Backslashes are doubled,
// characters above ASCII written as \x escapes. Without an arch, as a Wine
// too old to write the #arch line did.
std::string registry_file(const std::string& arch, const std::vector<RegistryValue>& values,
                          const std::string& name = "ION_ROOT_PC") {
    // The two fixed keys are there to be passed over, and the second holds no value at all, just
    // its time. After sorting, Borland comes first, then the plain Ion Storm key, Khronos and the
    // Wow6432Node key, so a wanted key can lie between others or at the end of the file.
    std::vector<std::pair<std::string, std::string>> keys = {
        {"Software\\\\Borland\\\\Database Engine\\\\Settings\\\\SYSTEM\\\\INIT",
         "1798870622\n#time=1dd9a80e1cf3d26\n\"SHAREDMEMLOCATION\"=\"9000\"\n"},
        {"Software\\\\Khronos\\\\Vulkan\\\\Drivers", "1798870622\n#time=1dd9a80e1cf3d26\n"}};
    for (const auto& value : values) {
        keys.emplace_back(value.view, "1798870623\n#time=1dd9a80e2685b1e\n\"" + name + "\"=\"" +
                                          value.escaped_value + "\"\n");
    }
    // Only the comparison uses the lowered copy; the keys are written in their own case. The
    // unsigned char matters because std::tolower is undefined for a negative char, which a byte
    // above ASCII can be.
    const auto lower = [](std::string text) {
        std::transform(text.begin(), text.end(), text.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        return text;
    };
    std::sort(keys.begin(), keys.end(),
              [&](const auto& a, const auto& b) { return lower(a.first) < lower(b.first); });
    std::string text = "WINE REGISTRY Version 2\n;; All keys relative to ";
    // Leaving out the arch changes two things: the #arch line is absent, and the header's root is
    // \\Machine without REGISTRY before it. A reader that insists on either would fail the cases
    // without an arch.
    text += arch.empty() ? "\\\\Machine\n" : "REGISTRY\\\\Machine\n\n#arch=" + arch + "\n";
    for (const auto& [key, body] : keys) {
        // The body starts with the key's time, which stands on the same line as the closing
        // bracket; the #time line and the value follow on lines of their own.
        text += "\n[" + key + "] " + body;
    }
    return text;
}
// For a single value. Here the view comes first and the arch third, while the other overload
// starts with the arch; the type of the second argument, text or a list, decides which one a call
// means.
std::string registry_file(const std::string& view, const std::string& escaped_value,
                          const std::string& arch = "win64",
                          const std::string& name = "ION_ROOT_PC") {
    return registry_file(arch, {{view, escaped_value}}, name);
}

// Both are spelled as they stand in the file, where a separator is two backslashes, hence four in
// this source. registry_file adds no escaping to them.
const std::string view32 = "Software\\\\Wow6432Node\\\\Ion Storm\\\\Deus Ex - Invisible War";
const std::string view64 = "Software\\\\Ion Storm\\\\Deus Ex - Invisible War";

// A Linux path as a registry value through Z:, escaped as Wine writes it.
std::string z_value(const fs::path& path, const std::string& tail = "") {
    // The path has to be absolute: its leading slash becomes the separator after the colon. /tmp/a
    // with the tail \b gives Z:\\tmp\\a\\b, with slashes and backslashes alike doubled, so a tail
    // may be written in either style.
    std::string escaped = "Z:";
    for (const char c : path.string() + tail) {
        escaped += c == '/' || c == '\\' ? std::string("\\\\") : std::string(1, c);
    }
    return escaped;
}

// Steam's current libraryfolders.vdf: a block per library, with its apps.
struct Library {
    // The path is written without escaping, so it must hold no quote or backslash. An empty list
    // of apps still gives an apps block, just one with nothing in it.
    fs::path path;
    std::vector<std::string> apps;
};
// The blocks are numbered from 0 in the order given. That order shows up in the results, since
// libraries are expected in the order first met.
std::string library_folders(const std::vector<Library>& libraries) {
    std::string text = "\"libraryfolders\"\n{\n";
    for (std::size_t i = 0; i < libraries.size(); ++i) {
        text += "\t\"" + std::to_string(i) + "\"\n\t{\n\t\t\"path\"\t\t\"" +
                libraries[i].path.string() +
                "\"\n\t\t\"label\"\t\t\"\"\n\t\t\"contentid\"\t\t\"4170391539470528520\"\n"
                "\t\t\"totalsize\"\t\t\"0\"\n\t\t\"update_clean_bytes_tally\"\t\t\"61239520\"\n"
                "\t\t\"time_last_update_verified\"\t\t\"1735689000\"\n\t\t\"apps\"\n\t\t{\n";
        for (const auto& app : libraries[i].apps) {
            text += "\t\t\t\"" + app + "\"\t\t\"2143830016\"\n";
        }
        text += "\t\t}\n\t}\n";
    }
    return text + "}\n";
}
std::string library_folders(const std::vector<fs::path>& paths) {
    std::vector<Library> libraries;
    for (const auto& path : paths) {
        // Each library lists an app other than 6920, so the list has the current form with its
        // apps blocks but says nothing about where the game is.
        libraries.push_back({path, {"228980"}});
    }
    return library_folders(libraries);
}

// A manifest as Steam writes it, with the blocks around installdir.
std::string manifest(const std::string& installdir) {
    // The name goes in as given, which lets the broken-file cases pass .. or ../../x. The nested
    // blocks after it hold keys of their own, so the reader has to cope with depth and take
    // installdir from the AppState block itself.
    return "\"AppState\"\n{\n\t\"appid\"\t\t\"6920\"\n\t\"universe\"\t\t\"1\"\n"
           "\t\"LauncherPath\"\t\t\"/home/deck/.local/share/Steam/ubuntu12_32/steam\"\n"
           "\t\"name\"\t\t\"Deus Ex: Invisible War\"\n\t\"StateFlags\"\t\t\"4\"\n"
           "\t\"installdir\"\t\t\"" +
           installdir +
           "\"\n\t\"LastUpdated\"\t\t\"1735689000\"\n\t\"SizeOnDisk\"\t\t\"2143830016\"\n"
           "\t\"buildid\"\t\t\"1234567\"\n\t\"InstalledDepots\"\n\t{\n\t\t\"6921\"\n\t\t{\n"
           "\t\t\t\"manifest\"\t\t\"7166474358069539330\"\n\t\t\t\"size\"\t\t\"2143830016\"\n"
           "\t\t}\n\t}\n\t\"UserConfig\"\n\t{\n\t\t\"language\"\t\t\"english\"\n\t}\n"
           "\t\"MountedConfig\"\n\t{\n\t\t\"language\"\t\t\"english\"\n\t}\n}\n";
}

bool has_note(const GameDiscovery& discovery, const std::string& part) {
    // Matches a part of a note, so a test can check one message without fixing the rest. It proves
    // neither the number of notes nor their order; the suites that care compare whole lists.
    return std::any_of(
        discovery.notes.begin(), discovery.notes.end(),
        [&](const std::string& note) { return note.find(part) != std::string::npos; });
}

// The base of all suites here. Its helpers are public and const because the case tables hold
// functions that get a const reference to the running test and build their files through it. gtest
// makes a new object for each test, so no test sees another's folders.
class GameDiscoveryTest : public ::testing::Test {
public:
    // These three only name places. Nothing is on disk until folder or file puts something there,
    // and several tests depend on a place staying absent.
    fs::path home() const { return dir_.path() / "home"; }
    fs::path steam() const { return home() / ".local" / "share" / "Steam"; }
    fs::path card() const { return dir_.path() / "card"; }

    void folder(const fs::path& path) const { fs::create_directories(path); }
    void file(const fs::path& path, const std::string& bytes) const {
        // write takes a name below the temporary folder, so path must lie inside dir_; one outside
        // would come out of fs::relative with leading .. parts.
        dir_.write(fs::relative(path, dir_.path()).string(), bytes);
    }
    // The game's folder: what makes one is its maps folder.
    fs::path game(const fs::path& at) const {
        // game and prefix both return the path they were given, so a test can build a place and
        // name it in one expression.
        folder(at / "Content" / "DX2" / "Maps");
        folder(at / "System");
        return at;
    }
    // A prefix as Wine makes it: drive_c, and dosdevices with c: and z:.
    fs::path prefix(const fs::path& at) const {
        folder(at / "drive_c");
        folder(at / "dosdevices");
        // The link is relative to dosdevices, as in drive_c beside it, and so holds wherever the
        // prefix lies. Making a link that exists already throws, so prefix may be called just once
        // for a place.
        fs::create_directory_symlink("../drive_c", at / "dosdevices" / "c:");
        // z: leads to the root of the file system, which lets a registry value such as Z:\tmp\...
        // reach the temporary folder. No other letters are made, so D: is a drive the prefix does
        // not have.
        fs::create_directory_symlink("/", at / "dosdevices" / "z:");
        return at;
    }
    GameDiscovery discover(std::string wine_prefix = "", std::string variable = "",
                           std::string option = "") const {
        // The order here differs from that of the parameters: the variable comes before the
        // prefix. All four are strings, so a swap would compile and quietly test something else.
        // An empty string stands for a setting that is not given.
        return discover_game({variable, wine_prefix, home().string(), option});
    }
    // Named as WINEPREFIX but never made, so the search gets nothing from a Wine prefix and has to
    // go on to Steam and the launchers. An empty name would send it to ~/.wine instead.
    std::string no_prefix() const { return (dir_.path() / "no-prefix").string(); }

protected:
    // A plain testing:: means the support code's namespace here, since gtest's own TempDir is a
    // function and not a type. That is why gtest's names are written with a leading ::testing.
    testing::TempDir dir_;
};

// Three complete game folders are there at once, in the prefix, the variable and the option, so
// the answer depends on rank alone. The registry stays valid throughout and would be used if
// neither name were given.
TEST_F(GameDiscoveryTest, TheOptionComesFirstThenTheEnvironmentVariable) {
    const fs::path wine = prefix(dir_.path() / "wine");
    file(wine / "system.reg", registry_file(view32, "C:\\\\Games"));
    game(wine / "drive_c" / "Games");
    const fs::path named = game(dir_.path() / "named");
    const GameDiscovery from_variable = discover(wine.string(), named.string());
    EXPECT_EQ(from_variable.folder, named);
    EXPECT_EQ(from_variable.source, "the environment variable VARNWICK_GAME");
    // The named folder lies in no Steam library, so there is no Proton prefix to go with it. A
    // named folder inside one does get its prefix, as a later test shows.
    EXPECT_TRUE(from_variable.proton_prefix.empty());
    const fs::path option = game(dir_.path() / "option");
    const GameDiscovery from_option = discover(wine.string(), named.string(), option.string());
    EXPECT_EQ(from_option.folder, option);
    EXPECT_EQ(from_option.source, "--game");
}

TEST_F(GameDiscoveryTest, ThePrefixRegistryMapsTheDriveAndTheLetterCase) {
    const fs::path wine = prefix(dir_.path() / "wine");
    file(wine / "system.reg", registry_file(view32, "C:\\\\Games\\\\Deus Ex - Invisible War\\\\"));
    // Two parts differ in case from the registry's text, Games against games and Deus Ex against
    // DEUS EX. The folder comes back as spelled on disk, while windows_path keeps the registry's
    // spelling and its final backslash.
    game(wine / "drive_c" / "games" / "DEUS EX - Invisible War");
    const GameDiscovery found = discover(wine.string());
    // Shown as it lies, not through the dosdevices/c: link.
    EXPECT_EQ(found.folder, fs::canonical(wine) / "drive_c" / "games" / "DEUS EX - Invisible War");
    EXPECT_EQ(found.windows_path, "C:\\Games\\Deus Ex - Invisible War\\");
    EXPECT_EQ(found.source, "the registry of the Wine prefix " + wine.string() +
                                " (ION_ROOT_PC = C:\\Games\\Deus Ex - Invisible War\\)");
}

TEST_F(GameDiscoveryTest, WithoutWineprefixWinesDefaultPrefixIsRead) {
    const fs::path wine = prefix(home() / ".wine");
    // A 32-bit prefix, so the plain key is the one to read. The small c also checks that a drive
    // letter is taken in either case.
    file(wine / "system.reg", registry_file(view64, "c:\\\\DXIW", "win32"));
    game(wine / "drive_c" / "DXIW");
    EXPECT_EQ(discover().folder, fs::canonical(wine) / "drive_c" / "DXIW");
}

// Windows resolves "." and ".." in a full path before it looks at the disk,
// so a value saved from a program's current folder leads where it says, even
// past a folder that is gone.
TEST_F(GameDiscoveryTest, DotsInARegistryValueLeadWhereTheyLeadOnWindows) {
    const fs::path wine = prefix(dir_.path() / "wine");
    const fs::path games = fs::canonical(dir_.path()) / "Games";
    const fs::path installed = game(games / "Deus Ex - Invisible War");
    // The first tail passes through gone, which does not exist: asking Linux to walk it would
    // fail, so the dots must be worked out on the text. The second climbs by a long run of ..
    // towards the root of Z:, comes down again by the full path, and passes through the missing
    // cwd in another letter case. relative_path drops the leading slash, so no empty part arises.
    for (const std::string& tail :
         {std::string("\\gone\\..\\.\\Deus Ex - Invisible War\\"),
          "\\..\\..\\..\\..\\..\\..\\..\\..\\..\\..\\..\\..\\..\\..\\" +
              games.relative_path().string() + "\\cwd\\..\\deus ex - invisible war"}) {
        // The same file is written anew for each tail. The tail and the notes are printed on
        // failure, as the folder alone would not tell which turn went wrong.
        file(wine / "system.reg", registry_file(view32, z_value(games, tail)));
        const GameDiscovery found = discover(wine.string());
        EXPECT_EQ(found.folder, installed) << tail << ::testing::PrintToString(found.notes);
    }
}

TEST_F(GameDiscoveryTest, TheAppManifestNamesTheFolderAndTheProtonPrefixLiesBesideIt) {
    // ~/.steam/steam is usually a link to the same home: read once.
    file(steam() / "steamapps" / "libraryfolders.vdf",
         library_folders({Library{steam(), {"228980"}}, Library{card(), {"6920"}}}));
    folder(home() / ".steam");
    fs::create_directory_symlink(steam(), home() / ".steam" / "steam");
    file(card() / "steamapps" / "appmanifest_6920.acf", manifest("Deus Ex Invisible War"));
    game(card() / "steamapps" / "common" / "Deus Ex Invisible War");
    std::vector<std::string> notes;
    const auto libraries = steam_libraries(home(), notes);
    // Steam's folder can be met three times, through the link, at its own path and as entry 0 of
    // its list. It counts once, which leaves it and the card.
    ASSERT_EQ(libraries.size(), 2u);
    EXPECT_FALSE(libraries[0].lists_the_game);
    EXPECT_TRUE(libraries[1].lists_the_game);
    const GameDiscovery found = discover(no_prefix());
    EXPECT_EQ(found.folder, card() / "steamapps" / "common" / "Deus Ex Invisible War");
    EXPECT_EQ(found.source, "the Steam library " + card().string() + " (appmanifest_6920.acf)");
    // The prefix is not on disk yet at this point: its path follows from the library that holds
    // the manifest, before Steam has ever started the game.
    EXPECT_EQ(found.proton_prefix, card() / "steamapps" / "compatdata" / "6920" / "pfx");
    // Once Steam has made it, in the letter case on disk.
    folder(card() / "steamapps" / "compatdata" / "6920" / "pfx");
    // Now the folder is given by --game, so no manifest leads to it. The prefix is still worked
    // out, from the library the named folder lies in.
    EXPECT_EQ(discover(no_prefix(), "", found.folder.string()).proton_prefix,
              card() / "steamapps" / "compatdata" / "6920" / "pfx");
}

// Wine takes the name as written when it is there: an empty folder that
// differs in case only (left by an unpacked copy) hides nothing.
TEST_F(GameDiscoveryTest, TheExactNameInCommonComesBeforeOneInOtherCase) {
    // No libraryfolders.vdf is written: a Steam root counts as a library even when no list names
    // it.
    file(steam() / "steamapps" / "appmanifest_6920.acf", manifest("Deus Ex Invisible War"));
    const fs::path installed = game(steam() / "steamapps" / "common" / "Deus Ex Invisible War");
    folder(steam() / "steamapps" / "common" / "deus ex invisible war");
    EXPECT_EQ(discover(no_prefix()).folder, installed);
    // Without the exact name, two in other case are a question, not a guess.
    fs::rename(installed, steam() / "steamapps" / "common" / "DEUS EX INVISIBLE WAR");
    // common now holds the name in all capitals and in all small letters, and the manifest's
    // spelling matches neither exactly. Although one of the two is empty, the search does not
    // settle the question by looking inside.
    const GameDiscovery found = discover(no_prefix());
    EXPECT_FALSE(found.found());
    EXPECT_TRUE(has_note(found, "differ only in letter case"))
        << ::testing::PrintToString(found.notes);
}

TEST_F(GameDiscoveryTest, TheProtonPrefixOfEveryLibraryFolderIsReadWithoutAManifest) {
    file(steam() / "steamapps" / "libraryfolders.vdf", library_folders({steam(), card()}));
    // Only the card has a compatdata prefix, and no library has a manifest, so the registry in
    // that prefix is the sole way to the folder.
    const fs::path pfx = prefix(card() / "steamapps" / "compatdata" / "6920" / "pfx");
    const fs::path installed = game(card() / "steamapps" / "common" / "Deus Ex Invisible War");
    file(pfx / "system.reg", registry_file(view32, z_value(installed)));
    const GameDiscovery found = discover(no_prefix());
    EXPECT_EQ(found.folder, fs::canonical(installed)); // not through dosdevices/z:
    // z_value doubled the separators for the file; the source shows the value after unescaping,
    // with single backslashes, so it is built again here in that form.
    std::string windows_path = "Z:" + installed.string();
    std::replace(windows_path.begin(), windows_path.end(), '/', '\\');
    EXPECT_EQ(found.source, "the registry of the Proton prefix of the Steam library " +
                                card().string() + " (ION_ROOT_PC = " + windows_path + ")");
    // The prefix keeps the path by which the library was listed, whereas the folder, reached
    // through z:, comes back resolved.
    EXPECT_EQ(found.proton_prefix, pfx);
}

TEST_F(GameDiscoveryTest, TheFlatpakHomeAndSteamsOlderLibraryListCount) {
    const fs::path flatpak =
        home() / ".var" / "app" / "com.valvesoftware.Steam" / ".local" / "share" / "Steam";
    // In the older form a number leads straight to a path, without a block or apps, and the
    // numbered entries stand beside other keys. TimeNextStatsReport and ContentStatsID must not be
    // taken for libraries. Only the card is listed; the Flatpak's own folder is a library by being
    // a root.
    file(flatpak / "steamapps" / "libraryfolders.vdf",
         "\"LibraryFolders\"\n{\n\t\"TimeNextStatsReport\"\t\t\"1\"\n\t\"ContentStatsID\"\t\t\"-"
         "1\"\n"
         "\t\"1\"\t\t\"" +
             card().string() + "\"\n}\n");
    file(card() / "steamapps" / "appmanifest_6920.acf", manifest("DXIW"));
    game(card() / "steamapps" / "common" / "DXIW");
    EXPECT_EQ(discover(no_prefix()).folder, card() / "steamapps" / "common" / "DXIW");
}

// Several libraries with the game: the one whose entry lists app 6920 is
// Steam's; without one such entry, the player chooses.
TEST_F(GameDiscoveryTest, SeveralLibrariesAreDecidedByTheAppsTheyList) {
    const fs::path sd = dir_.path() / "sd";
    // Both libraries get a manifest and a complete game folder. They stay unchanged below, so that
    // only the text of the list can alter the answer.
    for (const auto& library : {steam(), sd}) {
        file(library / "steamapps" / "appmanifest_6920.acf", manifest("Deus Ex Invisible War"));
        game(library / "steamapps" / "common" / "Deus Ex Invisible War");
    }
    const fs::path list = steam() / "steamapps" / "libraryfolders.vdf";
    file(list, library_folders({Library{steam(), {"228980"}}, Library{sd, {"228980", "6920"}}}));
    const GameDiscovery decided = discover(no_prefix());
    EXPECT_EQ(decided.folder, sd / "steamapps" / "common" / "Deus Ex Invisible War");
    EXPECT_EQ(decided.proton_prefix, sd / "steamapps" / "compatdata" / "6920" / "pfx");
    struct Case {
        const char* label;
        std::string list;
    };
    // In all three cases the apps fail to single out one library: both claim the game, neither
    // does, or the list has no apps to go by. The candidates come in the order the libraries are
    // met, Steam's root first, and the player is to choose between them.
    for (const auto& c : {Case{"listed_with_both", library_folders({Library{steam(), {"6920"}},
                                                                    Library{sd, {"6920"}}})},
                          Case{"listed_with_neither", library_folders({steam(), sd})},
                          Case{"older_list_without_apps",
                               "\"LibraryFolders\"\n{\n\t\"1\"\t\t\"" + sd.string() + "\"\n}\n"}}) {
        file(list, c.list);
        const GameDiscovery open = discover(no_prefix());
        EXPECT_FALSE(open.found()) << c.label;
        EXPECT_EQ(open.problem, DiscoveryProblem::several_libraries) << c.label;
        EXPECT_EQ(open.candidates,
                  (std::vector<fs::path>{steam() / "steamapps" / "common" / "Deus Ex Invisible War",
                                         sd / "steamapps" / "common" / "Deus Ex Invisible War"}))
            << c.label;
    }
}

// A value that names no folder, or a folder that is not the game's, is stale:
// it is noted and the next place is looked in.
TEST_F(GameDiscoveryTest, StaleRegistryValuesAreNotedAndTheSearchGoesOn) {
    // Steam holds a good copy, so each turn must end there. The prefix comes before Steam in the
    // search, and its note shows that it was tried and why it was left.
    const fs::path wine = prefix(dir_.path() / "wine");
    file(steam() / "steamapps" / "appmanifest_6920.acf", manifest("DXIW"));
    const fs::path installed = game(steam() / "steamapps" / "common" / "DXIW");
    folder(wine / "drive_c" / "Empty");
    struct Case {
        const char* label;
        std::string value;
        std::string note;
    };
    // The three values fail at successive steps: the drive letter has no link, the drive is there
    // but the folder is not, and the folder is there but lacks the maps. The first is called
    // unusable and the other two stale, and the last also shows the real path that was looked in.
    for (const auto& c : {
             Case{"no_such_drive", "D:\\\\Games",
                  "Wine prefix " + wine.string() +
                      ": ION_ROOT_PC = D:\\Games is unusable: the prefix has no drive D:"},
             Case{"no_such_folder", "C:\\\\Games\\\\DXIW",
                  "Wine prefix " + wine.string() +
                      ": stale ION_ROOT_PC = C:\\Games\\DXIW, which does not exist"},
             Case{"not_the_games_folder", "C:\\\\Empty",
                  "Wine prefix " + wine.string() +
                      ": stale ION_ROOT_PC = C:\\Empty, which is not the game's folder (" +
                      (fs::canonical(wine) / "drive_c" / "Empty").string() +
                      " holds no Content/DX2/Maps)"},
         }) {
        file(wine / "system.reg", registry_file(view32, c.value));
        const GameDiscovery found = discover(wine.string());
        EXPECT_EQ(found.folder, installed) << c.label;
        EXPECT_TRUE(has_note(found, c.note)) << c.label << ::testing::PrintToString(found.notes);
    }
}

// The game and varnwick.exe are 32-bit: a 64-bit prefix shows them only its
// Wow6432Node key, a 32-bit one only its plain key. The other is noted with
// its value and passed over; a file that does not say its kind is read as
// older Wine left it, the 32-bit installer's view first.
struct ViewCase {
    const char* label;
    std::string arch; // empty: no #arch line
    std::vector<RegistryValue> values;
    std::string found;              // the folder below drive_c it leads to; empty: none
    std::vector<std::string> notes; // those naming the prefix; %P: the prefix
};

class GameDiscoveryView : public GameDiscoveryTest,
                          public ::testing::WithParamInterface<ViewCase> {};

// DXIW and Other are both complete game folders, so reading the wrong view would give a valid but
// different answer and not just a failure. Gone, used by the stale cases, is never made.
TEST_P(GameDiscoveryView, IsTheOneThe32BitGameReads) {
    const auto& c = GetParam();
    const fs::path wine = prefix(dir_.path() / "wine");
    game(wine / "drive_c" / "DXIW");
    game(wine / "drive_c" / "Other");
    file(wine / "system.reg", registry_file(c.arch, c.values));
    const GameDiscovery found = discover(wine.string());
    EXPECT_EQ(found.folder,
              c.found.empty() ? fs::path() : fs::canonical(wine) / "drive_c" / c.found);
    if (!c.found.empty()) {
        EXPECT_EQ(found.source, "the registry of the Wine prefix " + wine.string() +
                                    " (ION_ROOT_PC = C:\\" + c.found + ")");
    }
    std::vector<std::string> expected;
    for (std::string line : c.notes) {
        // Each expected note must hold %P: without it, find gives npos and replace throws. The
        // line is a copy because replace changes it in place.
        expected.push_back(line.replace(line.find("%P"), 2, wine.string()));
    }
    std::vector<std::string> notes;
    // Notes about Steam and the launchers are left out here, as they would be the same in all
    // cases. What remains is compared as a whole, so an extra note about the prefix fails the test
    // too.
    std::copy_if(
        found.notes.begin(), found.notes.end(), std::back_inserter(notes),
        [&](const std::string& note) { return note.find(wine.string()) != std::string::npos; });
    EXPECT_EQ(notes, expected);
}

// Both texts have the value C:\Other built in, so in the tables the key that is to be passed over
// holds that value when the prefix says its kind.
const std::string passed_over_64 =
    "%P/system.reg: ION_ROOT_PC = C:\\Other in the 64-bit view, which the 32-bit game and "
    "varnwick.exe do not read: passed over";
const std::string passed_over_wow64 =
    "%P/system.reg: ION_ROOT_PC = C:\\Other under Wow6432Node, which a 32-bit prefix never "
    "redirects to, so the game and varnwick.exe do not read it: passed over";

// Two stale cases mark the difference between knowing the kind and not. In a win64 prefix whose
// Wow6432Node value is gone, the plain key's C:\Other is not used, although that folder exists.
// Without an #arch line, a stale Wow6432Node value does give way to the plain key. There, when the
// first value serves, the second is not noted at all. The labels become test names, so they may
// hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, GameDiscoveryView,
    ::testing::Values(
        ViewCase{"win64_installers_view", "win64", {{view32, "C:\\\\DXIW"}}, "DXIW", {}},
        ViewCase{
            "win64_only_the_64_bit_view", "win64", {{view64, "C:\\\\Other"}}, "", {passed_over_64}},
        ViewCase{"win64_both_views",
                 "win64",
                 {{view64, "C:\\\\Other"}, {view32, "C:\\\\DXIW"}},
                 "DXIW",
                 {passed_over_64}},
        ViewCase{
            "win64_both_views_installers_one_stale",
            "win64",
            {{view64, "C:\\\\Other"}, {view32, "C:\\\\Gone"}},
            "",
            {passed_over_64, "Wine prefix %P: stale ION_ROOT_PC = C:\\Gone, which does not exist"}},
        ViewCase{"win32_plain_key", "win32", {{view64, "C:\\\\DXIW"}}, "DXIW", {}},
        ViewCase{"win32_only_a_wow6432node_key",
                 "win32",
                 {{view32, "C:\\\\Other"}},
                 "",
                 {passed_over_wow64}},
        ViewCase{"win32_both_keys",
                 "win32",
                 {{view64, "C:\\\\DXIW"}, {view32, "C:\\\\Other"}},
                 "DXIW",
                 {passed_over_wow64}},
        ViewCase{"no_arch_plain_key", "", {{view64, "C:\\\\DXIW"}}, "DXIW", {}},
        ViewCase{"no_arch_wow6432node_key", "", {{view32, "C:\\\\DXIW"}}, "DXIW", {}},
        ViewCase{"no_arch_both_keys_wow6432node_first",
                 "",
                 {{view64, "C:\\\\Other"}, {view32, "C:\\\\DXIW"}},
                 "DXIW",
                 {}},
        ViewCase{"no_arch_stale_wow6432node_then_plain_key",
                 "",
                 {{view64, "C:\\\\DXIW"}, {view32, "C:\\\\Gone"}},
                 "DXIW",
                 {"Wine prefix %P: stale ION_ROOT_PC = C:\\Gone, which does not exist"}}),
    [](const auto& c) { return std::string(c.param.label); });

// --game and VARNWICK_GAME are the player's word: a wrong one stops the search
// and says what is wrong with it.
TEST_F(GameDiscoveryTest, ANamedFolderThatIsNotTheGamesSaysWhy) {
    // Steam has a good copy in every step here, so an answer without a folder shows that the
    // search really stopped at the named one.
    file(steam() / "steamapps" / "appmanifest_6920.acf", manifest("DXIW"));
    const fs::path installed = game(steam() / "steamapps" / "common" / "DXIW");
    const fs::path missing = dir_.path() / "missing";
    const GameDiscovery gone = discover(no_prefix(), "", missing.string());
    EXPECT_EQ(gone.problem, DiscoveryProblem::named_folder_missing);
    EXPECT_EQ(gone.named, missing);
    EXPECT_FALSE(gone.found());
    const GameDiscovery inside = discover(no_prefix(), (installed / "System").string());
    EXPECT_EQ(inside.problem, DiscoveryProblem::named_folder_not_the_game);
    EXPECT_EQ(inside.source, "the environment variable VARNWICK_GAME");
    // System lies inside the game's folder, so the search looks upwards from the wrong name and
    // reports the folder that was probably meant, without taking it by itself.
    EXPECT_EQ(inside.game_above, fs::canonical(installed));
    // This folder lies above the game, and game_above stays empty: a copy further down is not
    // looked for.
    const GameDiscovery elsewhere = discover(no_prefix(), "", dir_.path().string());
    EXPECT_EQ(elsewhere.problem, DiscoveryProblem::named_folder_not_the_game);
    EXPECT_TRUE(elsewhere.game_above.empty());
}

// GOG copies through the other launchers: the prefix their configuration
// names, or one in their default place; the Proton kind with its pfx below.
struct LauncherCase {
    // One launcher and one way to find its prefix. make writes the launcher's own files and
    // returns where the prefix belongs; the test body then builds the prefix and the game there,
    // so a case need not do so.
    const char* label;
    // Makes the launcher's files below the home; gives the prefix made.
    std::function<fs::path(const GameDiscoveryTest&)> make;
    std::string place; // as the source names it
};

class GameDiscoveryLauncher : public GameDiscoveryTest,
                              public ::testing::WithParamInterface<LauncherCase> {};

TEST_P(GameDiscoveryLauncher, FindsTheGameInItsPrefix) {
    const auto& c = GetParam();
    const fs::path made = c.make(*this);
    const fs::path wine = prefix(made);
    const fs::path installed = game(wine / "drive_c" / "GOG Games" / "Deus Ex Invisible War");
    file(wine / "system.reg", registry_file(view32, "C:\\\\GOG Games\\\\Deus Ex Invisible War"));
    const GameDiscovery found = discover(no_prefix());
    EXPECT_EQ(found.folder, fs::canonical(installed)) << ::testing::PrintToString(found.notes);
    // A prefix of the Proton kind ends in pfx, but the source shows the folder above it, the one
    // the launcher's configuration names. With Prefixes/DXIW/pfx on disk, the text says
    // Prefixes/DXIW.
    EXPECT_EQ(found.source, "the registry of the " + c.place + " " +
                                (made.filename() == "pfx" ? made.parent_path() : made).string() +
                                " (ION_ROOT_PC = C:\\GOG Games\\Deus Ex Invisible War)");
    // Empty even for the Heroic case that runs with Proton: the field is kept for prefixes of
    // Steam libraries.
    EXPECT_TRUE(found.proton_prefix.empty());
}

// The game's entry stands beside version and explicit, which are not objects, so a reader cannot
// expect a winePrefix under each key. PREFIX is filled in by with_prefix.
const std::string heroic_config = R"({
  "1207658975": {
    "autoInstallDxvk": true,
    "wineVersion": {
      "bin": "/home/deck/.config/heroic/tools/proton/GE-Proton9-20/proton",
      "name": "Proton - GE-Proton9-20",
      "type": "proton"
    },
    "winePrefix": "PREFIX",
    "wineCrossoverBottle": "Heroic"
  },
  "version": "v0",
  "explicit": true
}
)";

std::string with_prefix(std::string text, const fs::path& prefix) {
    // The search is for capitals, so it passes over the key winePrefix and hits the placeholder.
    // text is a copy, and the shared template stays as it was for the next case.
    return text.replace(text.find("PREFIX"), 6, prefix.string());
}

// The word prefix occurs twice as a key. The one directly below game is the real one; the one
// below script holds $GAMEDIR, which is not a path, and only the indentation tells them apart.
std::string lutris_config(const fs::path& prefix) {
    return "game:\n  exe: " + prefix.string() +
           "/drive_c/GOG Games/Deus Ex Invisible War/System/DX2.exe\n  prefix: " + prefix.string() +
           "\ngame_slug: deus-ex-invisible-war\nname: 'Deus Ex: Invisible War'\nrunner: wine\n"
           "script:\n  game:\n    prefix: $GAMEDIR\nsystem: {}\nwine:\n"
           "  version: wine-ge-8-26-x86_64\n";
}

// Path has two meanings, told apart by Custom_Path: the bottle's folder name in the usual place
// when it is false, a full path when it is true. A path goes in unquoted unless the caller brings
// the quotes.
std::string bottle_config(const std::string& path, bool custom) {
    return "Arch: win64\nCustom_Path: " + std::string(custom ? "true" : "false") +
           "\nDLLs: []\nEnvironment: Gaming\nName: Deus Ex\nPath: " + path +
           "\nRunner: soda-9.0-1\nWindows: win10\n";
}

// Each launcher is tried by its configuration and by its default place or its Flatpak. The place
// text is the same for a Flatpak, so the source does not say which kind of install it was.
INSTANTIATE_TEST_SUITE_P(
    Cases, GameDiscoveryLauncher,
    ::testing::Values(
        LauncherCase{"heroic_game_config_with_proton",
                     [](const GameDiscoveryTest& test) {
                         const fs::path prefix = test.home() / "Prefixes" / "DXIW";
                         test.file(test.home() / ".config/heroic/GamesConfig/1207658975.json",
                                   with_prefix(heroic_config, prefix));
                         // The configuration names the folder without pfx, while the prefix itself
                         // lies one level deeper, so both forms have to be tried below the
                         // configured path.
                         return prefix / "pfx";
                     },
                     "Heroic prefix"},
        LauncherCase{"heroic_flatpak_game_config",
                     [](const GameDiscoveryTest& test) {
                         const fs::path prefix = test.home() / "elsewhere";
                         test.file(test.home() /
                                       ".var/app/com.heroicgameslauncher.hgl/config/heroic/"
                                       "GamesConfig/1207658975.json",
                                   with_prefix(heroic_config, prefix));
                         return prefix;
                     },
                     "Heroic prefix"},
        LauncherCase{"heroic_default_place",
                     [](const GameDiscoveryTest& test) {
                         // An empty configuration names no prefix, so this one can be found only
                         // by looking through Heroic's default folder.
                         test.file(test.home() / ".config/heroic/config.json", "{}");
                         return test.home() / "Games/Heroic/Prefixes/default/Deus Ex Invisible War";
                     },
                     "Heroic prefix"},
        LauncherCase{"lutris_game_config",
                     [](const GameDiscoveryTest& test) {
                         const fs::path prefix = test.home() / "Wine" / "dxiw";
                         test.file(test.home() / ".local/share/lutris/games/"
                                                 "deus-ex-invisible-war-1735689000.yml",
                                   lutris_config(prefix));
                         return prefix;
                     },
                     "Lutris prefix"},
        LauncherCase{"lutris_flatpak_game_config",
                     [](const GameDiscoveryTest& test) {
                         const fs::path prefix = test.home() / "Wine" / "dxiw";
                         test.file(test.home() / ".var/app/net.lutris.Lutris/data/lutris/games/"
                                                 "deus-ex-invisible-war-1735689000.yml",
                                   lutris_config(prefix));
                         return prefix;
                     },
                     "Lutris prefix"},
        LauncherCase{"lutris_default_place",
                     [](const GameDiscoveryTest& test) {
                         // The games folder is empty: it shows that Lutris is installed but names
                         // nothing, which leaves the default place below ~/Games.
                         test.folder(test.home() / ".local/share/lutris/games");
                         return test.home() / "Games" / "deus-ex-invisible-war";
                     },
                     "Lutris prefix"},
        LauncherCase{"bottles_bottle",
                     [](const GameDiscoveryTest& test) {
                         const fs::path bottle =
                             test.home() / ".local/share/bottles/bottles/Deus-Ex";
                         // Here the bottle's folder is itself the prefix, and bottle.yml lies
                         // beside drive_c.
                         test.file(bottle / "bottle.yml", bottle_config("Deus-Ex", false));
                         return bottle;
                     },
                     "Bottles bottle"},
        LauncherCase{"bottles_flatpak_bottle_in_a_custom_place",
                     [](const GameDiscoveryTest& test) {
                         // bottle.yml stays in the usual place, in a folder with no drive_c, and
                         // points to a prefix on the card. The space in the path is why the value
                         // is quoted.
                         const fs::path custom = test.card() / "Bottles" / "Deus Ex";
                         test.file(test.home() /
                                       ".var/app/com.usebottles.bottles/data/bottles/bottles/"
                                       "Deus-Ex/bottle.yml",
                                   bottle_config("'" + custom.string() + "'", true));
                         return custom;
                     },
                     "Bottles bottle"}),
    [](const auto& c) { return std::string(c.param.label); });

// Steam comes first; among the launchers a stale prefix gives way to the next.
TEST_F(GameDiscoveryTest, LaunchersComeAfterSteamAndAStaleOneGivesWay) {
    // Neither launcher has a configuration file here; the prefixes are found by their default
    // places alone. Heroic is searched before Bottles, so its stale value is met first and has to
    // leave a note.
    const fs::path heroic = prefix(home() / "Games/Heroic/Prefixes/default/DXIW");
    file(heroic / "system.reg", registry_file(view32, "C:\\\\Gone"));
    const fs::path bottle = prefix(home() / ".local/share/bottles/bottles/DXIW");
    const fs::path in_bottle = game(bottle / "drive_c" / "DXIW");
    file(bottle / "system.reg", registry_file(view32, "C:\\\\DXIW"));
    GameDiscovery found = discover(no_prefix());
    EXPECT_EQ(found.folder, fs::canonical(in_bottle));
    EXPECT_TRUE(has_note(found, "Heroic prefix " + heroic.string() +
                                    ": stale ION_ROOT_PC = C:\\Gone, which does not exist"));
    // Added while the bottle still holds a good copy, so the changed answer comes from Steam's
    // earlier place in the order.
    file(steam() / "steamapps" / "appmanifest_6920.acf", manifest("DXIW"));
    const fs::path in_steam = game(steam() / "steamapps" / "common" / "DXIW");
    EXPECT_EQ(discover(no_prefix()).folder, in_steam);
}

// A named folder that cannot be looked into is no proof of a wrong name: it is
// taken, so that the catalogue says what stopped it.
TEST_F(GameDiscoveryTest, ANamedFolderThatCannotBeListedIsTakenAsNamed) {
    const fs::path locked = game(dir_.path() / "locked");
    fs::permissions(locked, fs::perms::none);
    std::error_code error;
    // Taking the permissions away does not stop a superuser, for whom the test would prove
    // nothing, so a trial listing decides. The permissions go back before GTEST_SKIP, because that
    // returns from the test at once.
    if (fs::directory_iterator probe(locked, error); !error) {
        fs::permissions(locked, fs::perms::owner_all);
        GTEST_SKIP() << "this user lists every folder, as a superuser does";
    }
    const GameDiscovery found = discover(no_prefix(), "", locked.string());
    // Given back right after the search and before the checks, so the folder can be listed again
    // whatever they find.
    fs::permissions(locked, fs::perms::owner_all);
    EXPECT_EQ(found.problem, DiscoveryProblem::none);
    EXPECT_EQ(found.folder, locked);
}

// One damaged file and the reason expected in its note. The bytes are written as they are, cut off
// where the case needs it.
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
    game(flatpak / "steamapps" / "common" / "DXIW");
    // This prefix exists only for the registry case, whose file lies in it. For the other cases it
    // is simply a prefix that is not there, so one body serves all of them.
    const GameDiscovery found = discover((steam() / "steamapps" / "compatdata" / "x").string());
    EXPECT_EQ(found.folder, flatpak / "steamapps" / "common" / "DXIW");
    // The note must hold the file's full path as well as the reason, so that the player knows
    // which file to look at.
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
        BrokenFile{"manifest_cut_short", "steamapps/appmanifest_6920.acf",
                   "\"AppState\"\n{\n\t\"appid\"\t\t\"6920\"\n\t\"installdir\"\t\t\"DXI",
                   "line 4: a quoted text is not closed"},
        BrokenFile{"manifest_without_installdir", "steamapps/appmanifest_6920.acf",
                   "\"AppState\" { \"appid\" \"6920\" }",
                   "no AppState block with an installdir name"},
        BrokenFile{"manifest_installdir_climbing_out", "steamapps/appmanifest_6920.acf",
                   manifest("../../x"), "no AppState block with an installdir name"},
        BrokenFile{"manifest_installdir_dot_dot", "steamapps/appmanifest_6920.acf", manifest(".."),
                   "no AppState block with an installdir name"},
        BrokenFile{"wine_registry_cut", "steamapps/compatdata/x/system.reg",
                   "WINE REGISTRY Version 2\n;; All keys relative to REGISTRY\\\\Machine\n\n"
                   "#arch=win64\n\n[" +
                       view32 + "\n",
                   "line 6: a key name is not closed with ]"}),
    [](const auto& c) { return std::string(c.param.label); });

// What a player reads when nothing serves: each place on a line of its own,
// with why; Steam absent, the game not installed and a library gone told apart.
struct NotFoundCase {
    const char* label;
    std::function<void(const GameDiscoveryTest&)> make;
    std::vector<std::string> lines; // %H: the home, %C: the card
};

class GameDiscoveryNotFoundTest : public GameDiscoveryTest,
                                  public ::testing::WithParamInterface<NotFoundCase> {};

// Fills in the real paths, which are known only once the test runs, while the tables are written
// without them. It searches from the start after each replacement, so it relies on the paths
// themselves holding neither %H nor %C.
std::string expanded(std::string line, const fs::path& home, const fs::path& card) {
    for (const auto& [mark, path] : {std::pair{"%H", home}, std::pair{"%C", card}}) {
        for (auto at = line.find(mark); at != std::string::npos; at = line.find(mark)) {
            line.replace(at, 2, path.string());
        }
    }
    return line;
}

TEST_P(GameDiscoveryNotFoundTest, SaysWhereItLookedAndWhyEachDidNotServe) {
    const auto& c = GetParam();
    // The first case makes nothing at all, so the home is made here: it has to be an existing,
    // empty home and not a missing one.
    folder(home());
    c.make(*this);
    // No prefix is named, unlike in most tests, so the search falls to ~/.wine and the notes speak
    // of that.
    const GameDiscovery found = discover();
    EXPECT_EQ(found.problem, DiscoveryProblem::not_found);
    std::vector<std::string> lines;
    for (const auto& line : c.lines) {
        lines.push_back(expanded(line, home(), card()));
    }
    // The whole list is compared, so the order counts too: the variable, the Wine prefix, Steam,
    // then Heroic, Lutris and Bottles, with no line more than expected.
    EXPECT_EQ(found.notes, lines);
}

// Lines shared by several cases. Places that are not there are written with ~, as the player knows
// them, whereas a place that was looked into is shown with its full path.
const std::string not_set = "VARNWICK_GAME: not set";
const std::string no_wine = "Wine prefix ~/.wine (WINEPREFIX is not set): not there";
// The cases pick these by index: 0 is Heroic, 1 Lutris and 2 Bottles, in the order of the search.
const std::string no_launchers[] = {
    "Heroic: not installed (no ~/.config/heroic, nor its Flatpak's)",
    "Lutris: not installed (no ~/.local/share/lutris/games, nor its Flatpak's)",
    "Bottles: not installed (no ~/.local/share/bottles, nor its Flatpak's)"};

INSTANTIATE_TEST_SUITE_P(
    Cases, GameDiscoveryNotFoundTest,
    ::testing::Values(
        NotFoundCase{"steam_absent",
                     [](const GameDiscoveryTest&) {},
                     {not_set, no_wine,
                      "Steam: not installed (no ~/.steam/steam, ~/.local/share/Steam, nor the "
                      "Flatpak's ~/.var/app/com.valvesoftware.Steam or the snap's ~/snap/steam)",
                      no_launchers[0], no_launchers[1], no_launchers[2]}},
        NotFoundCase{"game_not_installed",
                     [](const GameDiscoveryTest& test) {
                         // Steam's folder is both a root and the one listed library, yet it gives
                         // a single line.
                         test.file(test.steam() / "steamapps" / "libraryfolders.vdf",
                                   library_folders({test.steam()}));
                     },
                     {not_set, no_wine,
                      "Steam library %H/.local/share/Steam: the game is not installed there (no "
                      "steamapps/appmanifest_6920.acf)",
                      no_launchers[0], no_launchers[1], no_launchers[2]}},
        NotFoundCase{"library_gone",
                     [](const GameDiscoveryTest& test) {
                         // Two failures side by side: the first library has a manifest whose
                         // folder is missing, and the card is listed with app 6920 but is not
                         // there itself. Each gets its own line, as the remedy differs.
                         test.file(test.steam() / "steamapps" / "libraryfolders.vdf",
                                   library_folders({Library{test.steam(), {}},
                                                    Library{test.card(), {"6920"}}}));
                         test.file(test.steam() / "steamapps" / "appmanifest_6920.acf",
                                   manifest("Deus Ex Invisible War"));
                     },
                     {not_set, no_wine,
                      "Steam library %H/.local/share/Steam: appmanifest_6920.acf names "
                      "common/Deus Ex Invisible War, which does not exist (still being "
                      "installed, or moved?)",
                      "Steam library %C (listed in libraryfolders.vdf with app 6920) is not there",
                      no_launchers[0], no_launchers[1], no_launchers[2]}},
        NotFoundCase{"prefix_without_the_game",
                     [](const GameDiscoveryTest& test) {
                         const fs::path wine = test.prefix(test.home() / ".wine");
                         // The game's key is there but holds InstallPath in place of ION_ROOT_PC,
                         // so finding the key is not enough: the name of the value decides.
                         test.file(wine / "system.reg",
                                   registry_file(view32, "C:\\\\x", "win64", "InstallPath"));
                         // With its games folder in place Lutris counts as installed, so its line
                         // says that no prefix was found and not that the launcher is missing.
                         test.folder(test.home() / ".local" / "share" / "lutris" / "games");
                     },
                     {not_set,
                      "Wine prefix %H/.wine: no ION_ROOT_PC in its registry, so the game was not "
                      "installed there",
                      "Steam: not installed (no ~/.steam/steam, ~/.local/share/Steam, nor the "
                      "Flatpak's ~/.var/app/com.valvesoftware.Steam or the snap's ~/snap/steam)",
                      no_launchers[0],
                      "Lutris: no Wine prefix in its configuration or its default place",
                      no_launchers[2]}}),
    [](const auto& c) { return std::string(c.param.label); });

TEST_F(GameDiscoveryTest, AnSdCardLibraryThatIsNotInIsAskedAbout) {
    // These paths lie outside the temporary folder, and the test relies on none of them being
    // there. The hint follows from the place alone: below /run/media, with or without a user's
    // folder, it asks for the SD card, and below /media for the drive. Only the first lists app
    // 6920, and only its note says so.
    file(steam() / "steamapps" / "libraryfolders.vdf",
         library_folders({Library{"/run/media/deck/SD-that-is-out", {"6920"}},
                          Library{"/run/media/mmcblk0p1-out", {}},
                          Library{"/media/someone/USB-out", {}}}));
    const GameDiscovery found = discover(no_prefix());
    EXPECT_TRUE(has_note(found,
                         "Steam library /run/media/deck/SD-that-is-out (listed in "
                         "libraryfolders.vdf with app 6920) is not there: is the SD card in?"));
    EXPECT_TRUE(has_note(found,
                         "Steam library /run/media/mmcblk0p1-out (listed in libraryfolders.vdf) "
                         "is not there: is the SD card in?"));
    EXPECT_TRUE(has_note(found,
                         "Steam library /media/someone/USB-out (listed in libraryfolders.vdf) is "
                         "not there: is its drive in?"));
}

TEST_F(GameDiscoveryTest, WithoutAHomeNothingIsLookedForInTheCurrentFolderAndItIsSaid) {
    // A Steam home and a prefix in the current folder, as ".steam" and ".wine".
    const fs::path here = fs::current_path();
    // An empty home joined with .wine gives the relative path .wine, which would be found right
    // here. The folder therefore holds a complete prefix with the game, and finding it would fail
    // the test.
    fs::current_path(dir_.path());
    const fs::path wine = prefix(dir_.path() / ".wine");
    file(wine / "system.reg", registry_file(view32, "C:\\\\DXIW"));
    game(wine / "drive_c" / "DXIW");
    // Called directly because discover always passes a home. All four settings are empty here.
    const GameDiscovery found = discover_game({"", "", "", ""});
    // The current folder belongs to the whole process, so it is put back before the checks, for
    // the tests that run after this one.
    fs::current_path(here);
    EXPECT_FALSE(found.found());
    // One line covers the prefix, Steam and the launchers together, in place of a separate line
    // for each.
    EXPECT_EQ(found.notes,
              (std::vector<std::string>{not_set, "HOME is not set, so no Wine prefix, Steam "
                                                 "library or launcher below it was looked in"}));
}

} // namespace
} // namespace varnwick
