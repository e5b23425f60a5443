/*
 * Holds one table of paths against the forms of a single game folder and checks which of them
 * count as lying below it. The rows cover plain Linux paths, a symbolic link, Wine's Z: drive and
 * a Windows path.
 */
#include "linux/game_process.h"

#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>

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

} // namespace
} // namespace varnwick::linux_cli
