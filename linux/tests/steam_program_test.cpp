// The Linux program finding the game in Steam's layouts: the lines --list
// prints for the game's folder and its Proton prefix, and a preset run there.
#include "linux/tests/program_fixture.h"
#include "linux/tests/run_program_linux.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

namespace varnwick::linux_cli {
namespace {

// As Steam writes them: tab-separated, one key per line.
std::string manifest() {
    // The appid must agree with the 6920 in the manifest's file name and in library_folders, and
    // installdir with the folder under common where the test puts the sample game.
    return "\"AppState\"\n{\n\t\"appid\"\t\t\"6920\"\n\t\"universe\"\t\t\"1\"\n"
           "\t\"name\"\t\t\"Deus Ex: Invisible War\"\n\t\"StateFlags\"\t\t\"4\"\n"
           "\t\"installdir\"\t\t\"Deus Ex Invisible War\"\n\t\"SizeOnDisk\"\t\t\"2143830016\"\n}\n";
}
// `with_the_game` is an index into `paths`: only that library lists app 6920, the others get an
// empty apps block. For {root, card} and 1, entry "0" is empty and entry "1" has the game. Paths
// go in unescaped, so they must hold no quote or backslash.
std::string library_folders(const std::vector<fs::path>& paths, std::size_t with_the_game) {
    std::string text = "\"libraryfolders\"\n{\n";
    for (std::size_t i = 0; i < paths.size(); ++i) {
        text += "\t\"" + std::to_string(i) + "\"\n\t{\n\t\t\"path\"\t\t\"" + paths[i].string() +
                "\"\n\t\t\"label\"\t\t\"\"\n\t\t\"contentid\"\t\t\"5871603245237423152\"\n"
                "\t\t\"totalsize\"\t\t\"0\"\n\t\t\"apps\"\n\t\t{\n" +
                (i == with_the_game ? "\t\t\t\"6920\"\t\t\"2143830016\"\n" : "") + "\t\t}\n\t}\n";
    }
    return text + "}\n";
}

// An ofstream makes no folders, so the parents are made first; a path deep in a home that does not
// exist yet is fine.
void write(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

struct SteamCase {
    // Becomes part of the test's name, so it must be unique and hold only letters, digits and
    // underscores.
    const char* label;
    // Below the test's home: writes Steam's files, gives the library that is
    // to hold the game and its steamapps folder's name.
    std::function<std::pair<fs::path, std::string>(const fs::path& home, const fs::path& out)> make;
};

class SteamLayoutRun : public ::testing::TestWithParam<SteamCase> {};

TEST_P(SteamLayoutRun, ListsTheGameAndItsProtonPrefixAndRunsThePreset) {
    const varnwick::testing::TempDir dir;
    const fs::path home = dir.path() / "home";
    // Has to come first: its answer decides where the manifest and the game are put.
    const auto [library, steamapps] = GetParam().make(home, dir.path());
    write(library / steamapps / "appmanifest_6920.acf", manifest());
    const SampleInstall game(library / steamapps / "common" / "Deus Ex Invisible War");
    auto environment = game.environment();
    // run_program passes on this map and nothing else, so the search starts in the test's home and
    // cannot find a Steam of the machine's own.
    environment["HOME"] = home.string();
    // No --game is given and the working folder is not the game's, so the folder printed has to
    // come from Steam's files.
    const ProgramRun list = run_program({"--list"}, environment, dir.path());
    EXPECT_EQ(list.exit_code, 0) << list.err;
    // Only the start is compared, since the checklist follows. No compatdata folder is made by
    // this test, hence the "not made yet" ending.
    EXPECT_TRUE(
        list.out.starts_with("Game folder: " + game.root().string() + " (from the Steam library " +
                             library.string() + " (appmanifest_6920.acf))\nProton prefix: " +
                             (library / steamapps / "compatdata" / "6920" / "pfx").string() +
                             " (not made yet: Steam makes it when the game first starts)\n"))
        << list.out;
    // The second run shows that the folder found is also the one written to.
    const ProgramRun run = run_program({"city", "lights", "silent"}, environment, game.root());
    EXPECT_EQ(run.exit_code, 0) << run.err;
    EXPECT_EQ(e2e::describe_differences(
                  game.expected_with(varnwick::testing::sample_sets::city_lights_on), game.now()),
              "");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SteamLayoutRun,
    ::testing::Values(
        SteamCase{"snap",
                  [](const fs::path& home, const fs::path&) {
                      const fs::path root =
                          home / "snap" / "steam" / "common" / ".local" / "share" / "Steam";
                      // Steam's own folder is the only library here, at index 0.
                      write(root / "steamapps" / "libraryfolders.vdf", library_folders({root}, 0));
                      return std::pair{root, std::string("steamapps")};
                  }},
        SteamCase{
            "older_steam_in_capitals",
            [](const fs::path& home, const fs::path& out) {
                const fs::path root = home / ".local" / "share" / "Steam";
                // The game lies in the second library, outside the home, so it is reached only
                // through the path in libraryfolders.vdf.
                const fs::path card = out / "card";
                write(root / "SteamApps" / "libraryfolders.vdf", library_folders({root, card}, 1));
                fs::create_directories(card / "SteamApps");
                return std::pair{card, std::string("SteamApps")};
            }},
        SteamCase{"library_renamed_in_letter_case",
                  [](const fs::path& home, const fs::path& out) {
                      const fs::path root = home / ".steam" / "debian-installation";
                      // The file says "games" while the folder made on disk is "Games". The
                      // listing is expected to print the name on disk, because the test builds its
                      // expected text from the path returned here. On a file system that ignores
                      // letter case the two would be one folder and the case would show little.
                      write(root / "steamapps" / "libraryfolders.vdf",
                            library_folders({root, out / "games"}, 1));
                      return std::pair{out / "Games", std::string("steamapps")};
                  }}),
    [](const auto& c) { return std::string(c.param.label); });

} // namespace
} // namespace varnwick::linux_cli
