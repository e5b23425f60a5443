#include "linux/game_process.h"

#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>

namespace varnwick::linux_cli {
namespace {

namespace fs = std::filesystem;

TEST(GameProcess, APathBelowTheGameFolderInAnyOfItsForms) {
    const varnwick::testing::TempDir dir;
    const fs::path game = dir.path() / "Deus Ex";
    fs::create_directories(game / "System");
    fs::create_directory_symlink(game, dir.path() / "link");
    // The folder is given through the link, so the rows with its real path match only if the link
    // is resolved.
    const GameFolderForms forms =
        game_folder_forms((dir.path() / "link").string() + "/", "C:\\Games\\DXIW\\");
    // Wine by default maps Z: to the root of the Linux file system, so this names the same folder.
    std::string z_game = "Z:" + game.string();
    for (char& c : z_game) {
        c = c == '/' ? '\\' : c;
    }
    struct Case {
        std::string path;
        bool below;
    };
    for (const auto& [path, below] : {
             Case{(game / "System" / "DX2Main.exe").string(), true},
             Case{(dir.path() / "link" / "System" / "x").string(), true},
             Case{game.string(), false}, // the folder itself is no process of the game
             Case{dir.path().string() + "/Deus Ex2/x", false},
             Case{"/usr/bin/wine64", false},
             Case{z_game + "\\System\\DX2Main.exe", true},
             Case{"z:" + z_game.substr(2) + "/system/dx2main.exe", true},
             Case{"C:\\games\\dxiw\\System\\DX2.exe", true},
             Case{"C:\\Games\\DXIW2\\DX2.exe", false},
             Case{"D:\\Games\\DXIW\\DX2.exe", false},
             Case{"DX2Main.exe", false},
             Case{"", false},
         }) {
        EXPECT_EQ(lies_below_game(path, forms), below) << path;
    }
}

// A first word leads where the process would find its file: a relative name
// in its folder, a Windows path through the drive links of its prefix.
TEST(GameProcess, TheFileThatAFirstWordNames) {
    const varnwick::testing::TempDir dir;
    const fs::path game = dir.path() / "drive_c" / "Games" / "DXIW";
    fs::create_directories(game / "System");
    std::ofstream(game / "System" / "DX2Main.exe") << "x";
    const fs::path prefix = dir.path() / "prefix";
    fs::create_directories(prefix / "dosdevices");
    fs::create_directory_symlink(dir.path() / "drive_c", prefix / "dosdevices" / "c:");
    const std::string system = (game / "System").string();
    const std::string exe = (game / "System" / "DX2Main.exe").string();
    const std::string via_c =
        (prefix / "dosdevices" / "c:" / "Games" / "DXIW" / "System" / "DX2Main.exe").string();
    struct Case {
        std::string word, folder, file;
    };
    for (const auto& c : {
             Case{"DX2Main.exe", system, exe},
             Case{"dx2main.EXE", system, exe},
             Case{"System\\DX2Main.exe", game.string(), exe},
             Case{"./DX2Main.exe", system, exe},
             Case{"tail", system, ""}, // found through PATH, not in the folder
             Case{"DX2Main.exe", game.string(), ""},
             Case{"C:\\games\\dxiw\\System\\DX2Main.exe", "", via_c},
             Case{"c:/Games/DXIW/System/DX2Main.exe", "", via_c},
             Case{"D:\\Games\\DXIW\\System\\DX2Main.exe", "", ""},
             Case{exe, "", exe},
             Case{"", system, ""},
         }) {
        EXPECT_EQ(file_of_first_word(c.word, c.folder, prefix.string()), c.file) << c.word;
    }
    EXPECT_EQ(file_of_first_word("C:\\Games\\DXIW\\System\\DX2Main.exe", "", ""), "");
    const GameFolderForms forms = game_folder_forms(game.string(), "");
    EXPECT_TRUE(lies_below_game(via_c, forms));
}

// A Varnwick program by its file name, wherever it lies and however it is
// spelled: the Linux program, varnwick.exe by its Linux or Windows path.
TEST(GameProcess, AVarnwickProgramByItsFileName) {
    for (const auto& [path, varnwick] : {
             std::pair<std::string, bool>{"/games/Deus Ex/varnwick", true},
             {"/games/Deus Ex/System/Varnwick.EXE", true},
             {"C:\\Games\\DXIW\\System\\varnwick.exe", true},
             {"varnwick.exe", true},
             {"/games/Deus Ex/System/DX2Main.exe", false},
             {"/games/varnwick/System/DX2Main.exe", false}, // a folder so named
             {"/usr/bin/varnwick-helper", false},
             {"", false},
         }) {
        EXPECT_EQ(is_varnwick_program(path), varnwick) << path;
    }
}

// What another user's process shows: its command line. A word that names
// one of the game's executables counts, unless a Linux path puts it outside
// the game's folder.
TEST(GameProcess, ACommandLineWordThatNamesTheGamesExecutable) {
    const varnwick::testing::TempDir dir;
    const fs::path game = dir.path() / "Deus Ex";
    fs::create_directories(game / "System");
    const GameFolderForms forms = game_folder_forms(game.string(), "C:\\Games\\DXIW");
    for (const auto& [word, game_word] : {
             std::pair<std::string, bool>{"DX2Main.exe", true},
             {"dx2.EXE", true},
             {"C:\\Games\\DXIW\\System\\DX2Main.exe", true},
             {"D:\\Elsewhere\\System\\DX2.exe", true}, // that user's drives are not known
             {"System/DX2Main.exe", true},
             {(game / "System" / "DX2Main.exe").string(), true},
             {"/other/install/System/DX2Main.exe", false},
             {"C:\\Games\\DXIW\\System\\varnwick.exe", false},
             {"DX2Main.exe.log", false},
             {"notDX2.exe", false},
             {"", false},
         }) {
        EXPECT_EQ(names_game_executable(word, forms), game_word) << word;
    }
}

} // namespace
} // namespace varnwick::linux_cli
