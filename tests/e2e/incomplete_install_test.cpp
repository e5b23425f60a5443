// An install without some of the game's folders, or a registry value that
// names no game: the command line takes its error path, the window says so
// once and goes on with what it found. No byte is written either way.
#include "presets/messages.h"

#include "tests/e2e/checklist.h"
#include "tests/e2e/command_line_watch.h"
#include "tests/e2e/game_registry.h"
#include "tests/e2e/message_box.h"
#include "tests/e2e/program.h"
#include "tests/e2e/sample_expectations.h"
#include "tests/e2e/sample_game.h"
#include "tests/e2e/varnwick_windows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace varnwick::e2e {
namespace {

struct IncompleteCase {
    const char* label;
    const char* removed;  // relative to the game root; empty: nothing removed
    const char* redirect; // the registry names this folder below the root instead
    std::vector<std::string> checklist;
};

void PrintTo(const IncompleteCase& c, std::ostream* out) {
    *out << c.label;
}

std::vector<std::string> without(std::vector<std::string> names,
                                 const std::vector<std::string>& gone) {
    std::erase_if(names, [&](const std::string& n) {
        return std::find(gone.begin(), gone.end(), n) != gone.end();
    });
    return names;
}

class IncompleteInstall : public ::testing::TestWithParam<IncompleteCase> {
protected:
    void SetUp() override {
        const auto& c = GetParam();
        if (*c.removed != '\0') {
            game.remove(c.removed);
        }
        if (*c.redirect != '\0') {
            set_game_root((game.root() / c.redirect).string());
        }
    }

    SampleGame game;
};

// The folder as the program names it: the game root, then the suffix.
std::string program_folder(const SampleGame& game, std::string relative) {
    std::replace(relative.begin(), relative.end(), '/', '\\');
    return game.root().string() + "\\" + relative;
}

// A command-line run against an incomplete install: the error path's box,
// then one that names `named` and tells that no IBD was changed; nothing
// at all when silent. No byte is written.
void expect_error_path_naming(const SampleGame& game, const std::string& named) {
    for (const char* arguments : {"city lights", "city lights silent"}) {
        SCOPED_TRACE(arguments);
        const Program program(command_line_for(arguments), game.root());
        const auto run = watch_until_exit(program, 120s);
        ASSERT_TRUE(run.exit_code.has_value()) << "the program did not end";
        EXPECT_EQ(*run.exit_code, 1u);
        if (std::string(arguments).ends_with("silent")) {
            EXPECT_EQ(run.boxes, std::vector<BoxSeen>{});
        } else {
            ASSERT_EQ(run.boxes.size(), 2u) << ::testing::PrintToString(run.boxes);
            EXPECT_EQ(run.boxes[0], error_path_box);
            const auto& told = run.boxes[1];
            EXPECT_EQ(told.title, program_title);
            EXPECT_NE(told.text.find(named), std::string::npos) << told.text;
            EXPECT_NE(told.text.find(phrase_no_ibd_changed), std::string::npos) << told.text;
        }
        EXPECT_EQ(describe_differences(game.before(), game.now()), "");
    }
}

// The window's one box about the game's folder, read and answered; then the
// list, once the deferred scan has run without a second box; then the close.
// No byte is written.
void expect_window_box_and_list(const SampleGame& game,
                                const std::function<void(const BoxSeen&)>& check_box,
                                const std::vector<std::string>& checklist) {
    const Program program(command_line_for(""), game.root());
    const auto main = program.wait_for_window(main_window_class, 60s);
    ASSERT_TRUE(main);
    const std::optional<Window> box = wait_for_message_box(program);
    ASSERT_TRUE(box) << "no box about the game's folder";
    const auto seen = read_message_box(*box);
    EXPECT_EQ(seen.title, program_title);
    EXPECT_NE(seen.text.find("SOFTWARE\\Ion Storm\\Deus Ex - Invisible War"), std::string::npos)
        << seen.text;
    EXPECT_NE(seen.text.find("ION_ROOT_PC"), std::string::npos) << seen.text;
    check_box(seen);
    EXPECT_EQ(box->owner(), main);
    answer_ok(*box);

    // The deferred scan runs once the box is answered; it has ended once the
    // program has ended its first operation and is idle. A second box would
    // hold it from idle.
    const Checklist list(program, main.child(layout::id_checklist));
    ASSERT_TRUE(first_operation_ends_without_box(program, main)) << "the deferred scan did not end";
    EXPECT_TRUE(main.visible());
    EXPECT_EQ(list.texts(), checklist);

    click_spot(main.child(layout::id_close_spot));
    EXPECT_EQ(program.wait_for_exit(30s), std::optional<std::uint32_t>(0));
    EXPECT_EQ(describe_differences(game.before(), game.now()), "");
}

TEST_P(IncompleteInstall, CommandLineTakesItsErrorPath) {
    const auto& c = GetParam();
    // The registry's folder, or the folder that was taken away.
    const std::string named =
        *c.redirect != '\0' ? program_folder(game, c.redirect) : program_folder(game, c.removed);
    expect_error_path_naming(game, named);
}

TEST_P(IncompleteInstall, WindowSaysWhereItLookedAndGoesOn) {
    expect_window_box_and_list(
        game, [](const BoxSeen&) {}, GetParam().checklist);
}

INSTANTIATE_TEST_SUITE_P(
    Installs, IncompleteInstall,
    ::testing::Values(IncompleteCase{"no_maps_folder", "Content/DX2/Maps", "", sample_checklist},
                      IncompleteCase{"no_system_data_folder", "System/Data", "",
                                     without(sample_checklist,
                                             {"Metal_Grate_Floor.dds", "Sky_Cairo_Dusk.dds"})},
                      IncompleteCase{"registry_names_no_game", "", "Not Installed", {}}),
    [](const auto& c) { return std::string(c.param.label); });

// In a 64-bit system the 32-bit program reads the registry's 32-bit view,
// where the game's 32-bit installer writes. A value in the 64-bit view alone
// (as a 64-bit tool writes it), though it names the right folder, is no
// value to it.
class IncompleteInstallValueIn64BitView : public ::testing::Test {
protected:
    void SetUp() override {
        if (!in_64_bit_system()) {
            GTEST_SKIP() << "a 32-bit system has one view of the registry";
        }
        remove_game_root();
        set_game_root_in_64_bit_view(game.root().string());
    }
    void TearDown() override {
        if (in_64_bit_system()) {
            remove_game_root_from_64_bit_view();
        }
    }

    SampleGame game;
};

constexpr const char* value_missing = "That value is missing or empty.";

TEST_F(IncompleteInstallValueIn64BitView, CommandLineTakesItsErrorPath) {
    expect_error_path_naming(game, value_missing);
}

TEST_F(IncompleteInstallValueIn64BitView, WindowSaysTheValueIsMissingAndGoesOn) {
    expect_window_box_and_list(game,
                               [](const BoxSeen& seen) {
                                   EXPECT_NE(seen.text.find(value_missing), std::string::npos)
                                       << seen.text;
                               },
                               {});
}

// The listing call takes folder paths of at most 260 characters, "\\*" after
// the folder included. Below a game root of 212 characters the paths of the
// english and the spanish folder are one too long, the french one's just
// fits: those two folders are there, but cannot be listed.
constexpr std::size_t long_game_root = 212;
const std::string english = "Content/DX2/Textures/DynamicallyLoaded/english";
const std::string french = "Content/DX2/Textures/DynamicallyLoaded/french";
const std::string spanish = "Content/DX2/Textures/DynamicallyLoaded/spanish";

class IncompleteInstallUnlistableFolder : public ::testing::Test {
protected:
    SampleGame game{{}, long_game_root};
};

TEST_F(IncompleteInstallUnlistableFolder, WindowNamesTheFolderWithTheReasonAndGoesOn) {
    const std::string folder = program_folder(game, english);
    // Only the english folder's HUD_Font_Large and the spanish one's poster
    // are left out.
    auto checklist = sample_checklist;
    checklist.erase(std::find(checklist.begin(), checklist.end(), "HUD_Font_Large.dds"));
    checklist.erase(std::find(checklist.begin(), checklist.end(), "Cantina_Poster_ES.dds"));
    expect_window_box_and_list(
        game,
        [&](const BoxSeen& box) {
            const auto at = box.text.find(folder + ": ");
            ASSERT_NE(at, std::string::npos) << box.text;
            EXPECT_NE(box.text.substr(at + folder.size() + 2, 1), "\r") << "no reason given";
            EXPECT_EQ(box.text.find(program_folder(game, french)), std::string::npos) << box.text;
            EXPECT_NE(box.text.find(program_folder(game, spanish) + ": "), std::string::npos)
                << box.text;
        },
        checklist);
}

TEST_F(IncompleteInstallUnlistableFolder, CommandLineTakesItsErrorPathAndNamesTheFolder) {
    expect_error_path_naming(game, program_folder(game, english) + ": ");
}

} // namespace
} // namespace varnwick::e2e
