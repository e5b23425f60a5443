/*
 * Runs scan_custom_dds over small game trees and checks the checklist it leaves in
 * state.custom_dds and the outcome it returns. Trees are either real files in a TempDir, read
 * through PortableFolderLister, or a table in FakeFolderLister under the made-up root "G:". A test
 * sets state.game_root before the scan and, where the game's own names matter, calls
 * load_original_dds_names first, because the scan filters against what the state holds by then.
 * Helpers build the fake folders and the expected names from the same list of languages, so the
 * two stay in step.
 */
#include "catalogue/original_dds.h"
#include "custom/custom_scan.h"
#include "custom/portable_folder_lister.h"
#include "custom/tests/fake_folder_lister.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace varnwick {
namespace {

using testing::FakeFolderLister;
using testing::numbered_names;
using testing::TempDir;
using Names = std::vector<std::string>;

// The leading backslash lets these be appended straight to a game root. An entry's folder is
// compared with them as they stand, so it is relative to the root.
const std::string bitmaps = "\\Content\\DX2\\Bitmaps";
const std::string loaded = "\\Content\\DX2\\Textures\\DynamicallyLoaded";
const std::string data = "\\System\\Data";

// Keeps the order of the list, so comparing the result checks sorting too. It also checks that a
// scan leaves its entries unticked.
Names names_of(const State& state) {
    Names names;
    for (const auto& entry : state.custom_dds) {
        EXPECT_FALSE(entry.ticked) << entry.name;
        names.push_back(entry.name);
    }
    return names;
}

// The three main folders with a name each, and the language folders given,
// each holding its own name.
FakeFolderLister lister_with_languages(const Names& present) {
    FakeFolderLister lister;
    lister.folders["G:" + bitmaps] = {"bitmap.dds"};
    lister.folders["G:" + loaded] = {"loaded.dds"};
    lister.folders["G:" + data] = {"zdata.dds"};
    // A language not given here gets no table entry, which the fake lister reports as a folder
    // that does not exist.
    for (const auto& language : present) {
        lister.folders["G:" + loaded + "\\" + language] = {language + ".dds"};
    }
    return lister;
}

// What the scan lists when the given language folders are listed.
Names listed_with_languages(const Names& listed) {
    Names expected{"bitmap.dds", "loaded.dds"};
    for (const auto& language : listed) {
        expected.push_back(language + ".dds");
    }
    expected.push_back("zdata.dds");
    // Plain byte order agrees with the scan's case-blind order only because these names are all in
    // small letters.
    std::sort(expected.begin(), expected.end());
    return expected;
}

// The game's names are matched with regard to letter case: "Loading1.dds" is dropped while
// "LOADING1.DDS" and "M1_Seattle_Hub.dds" stay. Sorting and the "*.dds" ending ignore case, so
// "Wall.DDS" is listed. Files in deeper folders, the .tga file and the name starting with a dot
// are left out.
TEST(CustomScan, KeepsTheFilesNotInTheGamesTableSortedWithRepeatsInTheOrderFound) {
    TempDir root;
    for (const char* file : {
             "Content/DX2/Bitmaps/rock.dds",
             "Content/DX2/Bitmaps/Loading1.dds",       // the game's own
             "Content/DX2/Bitmaps/M1_Seattle_Hub.dds", // the table writes "hub"
             "Content/DX2/Bitmaps/Wall.DDS",
             "Content/DX2/Bitmaps/wall.tga",
             "Content/DX2/Bitmaps/deeper/Deep.dds",
             "Content/DX2/Textures/DynamicallyLoaded/haz_black.dds", // the game's own
             "Content/DX2/Textures/DynamicallyLoaded/LOADING1.DDS",
             "Content/DX2/Textures/DynamicallyLoaded/english/Rock.dds",
             "Content/DX2/Textures/DynamicallyLoaded/english/menu/Menu.dds",
             "System/Data/ROCK.dds",
             "System/Data/.Hidden.dds",
         }) {
        root.write(file, "x");
    }
    State state;
    state.game_root = root.text();
    load_original_dds_names(state);
    PortableFolderLister lister;
    const auto outcome = scan_custom_dds(state, lister);

    EXPECT_EQ(names_of(state), (Names{"LOADING1.DDS", "M1_Seattle_Hub.dds", "rock.dds", "Rock.dds",
                                      "ROCK.dds", "Wall.DDS"}));
    // Each entry knows its folder, so that twins can be told apart.
    Names folders;
    for (const auto& entry : state.custom_dds) {
        folders.emplace_back(entry.folder);
    }
    // The three spellings of rock.dds have equal sort keys, so their order is that of the folders:
    // Bitmaps, then english, then System\Data.
    EXPECT_EQ(folders, (Names{loaded, bitmaps, bitmaps, loaded + "\\english", data, bitmaps}));
    EXPECT_TRUE(outcome.unread_folders.empty());
    EXPECT_FALSE(outcome.truncated);
}

TEST(CustomScan, KeepsNamesThatDifferOnlyInLetterCaseInTheOrderOfTheFolders) {
    // Enough names that a sort which is not stable would show it.
    FakeFolderLister lister;
    // Iterates over pointers so that the folder can be told by address below. The folders get
    // "a.dds", "A.dds" and "a.DDS" and so on, which makes 26 groups of three names with equal sort
    // keys.
    for (const auto* suffix : {&bitmaps, &loaded, &data}) {
        auto& names = lister.folders["G:" + *suffix];
        for (char letter = 'a'; letter <= 'z'; ++letter) {
            const std::string stem(1, suffix == &loaded ? static_cast<char>(letter - 'a' + 'A')
                                                        : letter);
            names.push_back(stem + (suffix == &data ? ".DDS" : ".dds"));
        }
    }
    State state;
    state.game_root = "G:";
    scan_custom_dds(state, lister);

    Names expected;
    for (char letter = 'a'; letter <= 'z'; ++letter) {
        const std::string small(1, letter);
        const std::string capital(1, static_cast<char>(letter - 'a' + 'A'));
        // Folder order within each letter. A plain byte sort would put "A.dds" first.
        expected.insert(expected.end(), {small + ".dds", capital + ".dds", small + ".DDS"});
    }
    EXPECT_EQ(names_of(state), expected);
}

// In the order in which the scan asks for the folders; the bit numbers and the checks on
// lister.asked rely on it.
const Names languages = {"english", "french", "german", "italian", "spanish"};

// Each language folder is listed when it is there, whichever of the others
// the install lacks: every subset of the five.
TEST(CustomScan, ListsEachLanguageFolderThatIsThereWhateverTheOthersAre) {
    // Bit i stands for languages[i]: subset 5 is binary 101, so english and german are present.
    for (unsigned subset = 0; subset < 32; ++subset) {
        Names present;
        for (std::size_t i = 0; i < languages.size(); ++i) {
            if ((subset & (1u << i)) != 0) {
                present.push_back(languages[i]);
            }
        }
        // A new lister for each subset, since asked keeps growing over the life of one.
        auto lister = lister_with_languages(present);
        State state;
        state.game_root = "G:";
        const auto outcome = scan_custom_dds(state, lister);

        EXPECT_EQ(names_of(state), listed_with_languages(present)) << "subset " << subset;
        // The fake lister gives a failure for a missing language folder too, but the scan must not
        // pass it on, or the catalogue would count as incomplete.
        EXPECT_TRUE(outcome.unread_folders.empty()) << "subset " << subset;
        EXPECT_TRUE(catalogue_complete(state, outcome)) << "subset " << subset;
        // All eight folders were asked for, in the table's order.
        ASSERT_EQ(lister.asked.size(), 8u) << "subset " << subset;
        EXPECT_EQ(lister.asked[2], "G:" + loaded + "\\english");
        EXPECT_EQ(lister.asked[6], "G:" + loaded + "\\spanish");
        EXPECT_EQ(lister.asked[7], "G:" + data);
    }
}

// The files the checklist leaves out for a name of the game's own are kept
// with their folders, so that the player can be told why they are missing.
TEST(CustomScan, KeepsTheFilesLeftOutForTheGamesOwnNames) {
    const std::string french = loaded + "\\french";
    FakeFolderLister lister;
    lister.folders["G:" + bitmaps] = {"Loading1.dds", "LOADING1.dds", "rock.dds"};
    lister.folders["G:" + french] = {"Volume.dds"};
    lister.folders["G:" + data] = {"Loading1.dds"};
    State state;
    state.game_root = "G:";
    load_original_dds_names(state);
    const auto outcome = scan_custom_dds(state, lister);

    EXPECT_EQ(names_of(state), (Names{"LOADING1.dds", "rock.dds"}));
    // Left-out files come in folder order, not sorted by name, and a name found in two folders is
    // kept once for each.
    EXPECT_EQ(outcome.game_named,
              (std::vector<GameNamedFile>{
                  {"Loading1.dds", bitmaps}, {"Volume.dds", french}, {"Loading1.dds", data}}));
}

TEST(CustomScan, NamesTheMainFoldersThatCannotBeListedAndCountsThemEmpty) {
    TempDir root;
    // Creates only this main folder. Bitmaps and System\Data are missing and must be told; the
    // five language folders are missing as well and must not be, hence two failures.
    root.write("Content/DX2/Textures/DynamicallyLoaded/custom.dds", "x");
    State state;
    state.game_root = root.text();
    PortableFolderLister lister;
    const auto outcome = scan_custom_dds(state, lister);

    EXPECT_EQ(names_of(state), Names{"custom.dds"});
    ASSERT_EQ(outcome.unread_folders.size(), 2u);
    // A failure holds the full path, root included, unlike the folder of an entry.
    EXPECT_EQ(outcome.unread_folders[0].folder, state.game_root + bitmaps);
    EXPECT_EQ(outcome.unread_folders[1].folder, state.game_root + data);
    EXPECT_FALSE(outcome.unread_folders[0].reason.empty());
}

// A language folder that is there but cannot be listed is no missing
// optional folder: it is named with its reason, and the others are listed.
TEST(CustomScan, NamesALanguageFolderThatCannotBeListedAndGoesOnWithTheOthers) {
    const struct {
        // Must not be empty, as front() labels the failures, and must follow the table's order, as
        // told is compared in sequence. No language may also be in present: the fake lister looks
        // in folders first and would list it.
        Names unreadable;
        Names present;
        Names listed;
    } cases[] = {
        {{"english"}, {"french", "german"}, {"french", "german"}},
        {{"english", "italian"}, {"french", "german", "spanish"}, {"french", "german", "spanish"}},
        // A missing folder hides none after it, also after an unreadable one.
        {{"french"}, {"english", "italian"}, {"english", "italian"}},
        {{"english", "french", "german", "italian", "spanish"}, {}, {}},
    };
    for (const auto& c : cases) {
        auto lister = lister_with_languages(c.present);
        std::vector<FolderFailure> told;
        for (const auto& language : c.unreadable) {
            const std::string folder = "G:" + loaded + "\\" + language;
            lister.unreadable[folder] = "File name is too long.";
            told.push_back({folder, "File name is too long."});
        }
        State state;
        state.game_root = "G:";
        const auto outcome = scan_custom_dds(state, lister);

        EXPECT_EQ(names_of(state), listed_with_languages(c.listed))
            << "unreadable: " << c.unreadable.front();
        EXPECT_EQ(outcome.unread_folders, told) << "unreadable: " << c.unreadable.front();
        EXPECT_FALSE(catalogue_complete(state, outcome));
    }
}

TEST(CustomScan, StopsAtTheMostACollectionHolds) {
    const struct {
        std::size_t in_bitmaps, in_data;
        bool truncated;
    } cases[] = {
        {max_entries - 1, 1, false},
        {max_entries, 0, false},
        {max_entries - 1, 2, true},
        {max_entries + 5, 0, true},
    };
    for (const auto& c : cases) {
        FakeFolderLister lister;
        // Names are padded to five digits, so the count must not exceed 100000.
        auto first = numbered_names(c.in_bitmaps, ".dds");
        // Were it counted, the first two cases would go one over the limit and report truncation.
        first.push_back("Volume.dds"); // the game's own: takes no place
        lister.folders["G:" + bitmaps] = first;
        // "t00000.DDS" differs from the first folder's "t00000.dds" only in case, so both are kept
        // as separate entries.
        lister.folders["G:" + data] = numbered_names(c.in_data, ".DDS");
        State state;
        state.game_root = "G:";
        load_original_dds_names(state);
        const auto outcome = scan_custom_dds(state, lister);

        ASSERT_EQ(state.custom_dds.size(), max_entries);
        EXPECT_EQ(outcome.truncated, c.truncated);
        // names_less is false both ways for equal keys, so such neighbours pass. The order must
        // hold for a list cut short as well.
        EXPECT_TRUE(std::is_sorted(state.custom_dds.begin(), state.custom_dds.end(),
                                   [](const CustomTexture& a, const CustomTexture& b) {
                                       return names_less(a.name, b.name);
                                   }));
    }
}

} // namespace
} // namespace varnwick
