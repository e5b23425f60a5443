// An install without some of the game's folders, or a registry value that
// names no game: the command line takes its error path, the window says so
// once and goes on with what it found. No byte is written either way.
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

TEST_P(IncompleteInstall, CommandLineTakesItsErrorPath) {
    for (const char* arguments : {"city lights", "city lights silent"}) {
        SCOPED_TRACE(arguments);
        const Program program(command_line_for(arguments), game.root());
        const auto run = watch_until_exit(program, 120s);
        ASSERT_TRUE(run.exit_code.has_value()) << "the program did not end";
        EXPECT_EQ(*run.exit_code, 1u);
        const bool silent = std::string(arguments).ends_with("silent");
        EXPECT_EQ(run.boxes, silent ? std::vector<BoxSeen>{} : std::vector{error_path_box});
        EXPECT_EQ(describe_differences(game.before(), game.now()), "");
    }
}

TEST_P(IncompleteInstall, WindowSaysWhereItLookedAndGoesOn) {
    const Program program(command_line_for(""), game.root());
    const auto main = program.wait_for_window(main_window_class, 60s);
    ASSERT_TRUE(main);
    std::optional<Window> box;
    ASSERT_TRUE(poll_until([&] { return (box = visible_message_box(program)).has_value(); }, 60s))
        << "no box about the game's folder";
    const auto seen = read_message_box(*box);
    EXPECT_EQ(seen.title, "Varnwick");
    EXPECT_NE(seen.text.find("SOFTWARE\\Ion Storm\\Deus Ex - Invisible War"), std::string::npos)
        << seen.text;
    EXPECT_NE(seen.text.find("ION_ROOT_PC"), std::string::npos) << seen.text;
    EXPECT_EQ(box->owner(), main);
    answer_ok(*box);

    // The deferred scan runs once the box is answered; it has ended once the
    // program has ended its first operation and is idle. A second box would
    // hold it from idle.
    const Checklist list(program, main.child(layout::id_checklist));
    std::optional<Window> second_box;
    ASSERT_TRUE(poll_until(
        [&] {
            second_box = visible_message_box(program);
            return second_box ||
                   (probe_count(main, probe::ask_operations_ended) >= 1 && program_idle(main));
        },
        120s, 20ms))
        << "the deferred scan did not end";
    if (second_box) {
        ADD_FAILURE() << "a second box: " << read_message_box(*second_box);
        answer_ok(*second_box);
    }
    EXPECT_TRUE(main.visible());
    EXPECT_EQ(list.texts(), GetParam().checklist);

    click_spot(main.child(layout::id_close_spot));
    EXPECT_EQ(program.wait_for_exit(30s), std::optional<std::uint32_t>(0));
    EXPECT_EQ(describe_differences(game.before(), game.now()), "");
}

INSTANTIATE_TEST_SUITE_P(
    Installs, IncompleteInstall,
    ::testing::Values(IncompleteCase{"no_maps_folder", "Content/DX2/Maps", "", sample_checklist},
                      IncompleteCase{"no_system_data_folder", "System/Data", "",
                                     without(sample_checklist,
                                             {"Metal_Grate_Floor.dds", "Sky_Cairo_Dusk.dds"})},
                      IncompleteCase{"registry_names_no_game", "", "Not Installed", {}}),
    [](const auto& c) { return std::string(c.param.label); });

} // namespace
} // namespace varnwick::e2e
