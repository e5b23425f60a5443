// More custom textures than a list can hold (32,767 entries): the window
// stops the list at the limit and says so, the command line takes its error
// path, and no IBD is written either way.
#include "presets/messages.h"

#include "tests/e2e/checklist.h"
#include "tests/e2e/command_line_watch.h"
#include "tests/e2e/game_registry.h"
#include "tests/e2e/message_box.h"
#include "tests/e2e/prepared_files.h"
#include "tests/e2e/program.h"
#include "tests/e2e/sample_game.h"
#include "tests/e2e/varnwick_windows.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

namespace varnwick::e2e {
namespace {

constexpr int limit = 32767;
constexpr int prepared_textures = limit + 1;

std::string extra_name(int i) {
    char name[32];
    std::snprintf(name, sizeof name, "Custom_%05d.dds", i);
    return name;
}

const std::string bitmaps = "Content/DX2/Bitmaps";

// One install for the whole suite, whose Bitmaps folder is the prepared folder
// of 32,768 empty custom textures, moved in (and back out at the end).
class EntryLimit : public ::testing::Test {
protected:
    static void TearDownTestSuite() {
        if (game) {
            std::error_code ignored;
            std::filesystem::rename(game->root() / bitmaps, entry_limit_textures(), ignored);
        }
        before.reset();
        game.reset();
    }

    void SetUp() override {
        ASSERT_FALSE(entry_limit_textures().empty())
            << "needs --entry-limit-textures=FOLDER, which the build's test run prepares";
        if (!game) {
            game.emplace();
            game->remove(bitmaps);
            std::filesystem::rename(entry_limit_textures(), game->root() / bitmaps);
            before.emplace(game->before());
            for (int i = 0; i < prepared_textures; ++i) {
                (*before)[bitmaps + "/" + extra_name(i)] = "";
            }
        }
        set_game_root(game->root().string());
    }

    static std::optional<SampleGame> game;
    static std::optional<Tree> before;
};

std::optional<SampleGame> EntryLimit::game;
std::optional<Tree> EntryLimit::before;

TEST_F(EntryLimit, WindowStopsTheListAtTheLimitAndSaysSo) {
    const Program program(command_line_for(""), game->root());
    const auto main = program.wait_for_window(main_window_class, 120s);
    ASSERT_TRUE(main) << "no main window appeared";
    const std::optional<Window> box = wait_for_message_box(program);
    ASSERT_TRUE(box) << "no box about the limit";
    const auto seen = read_message_box(*box);
    EXPECT_EQ(seen.title, program_title);
    EXPECT_NE(seen.text.find(phrase_entry_limit), std::string::npos) << seen.text;
    answer_ok(*box);

    // The Bitmaps folder comes first: its names up to the limit, in order.
    const Checklist list(program, main.child(layout::id_checklist));
    ASSERT_EQ(list.count(), limit);
    for (const int entry : {0, 1, limit / 2, limit - 1}) {
        EXPECT_EQ(list.text(entry), extra_name(entry));
    }

    // The reference scan runs once the box is answered, and reads only. It
    // has ended once the program has ended its first operation and is idle;
    // a second box would hold it from idle.
    ASSERT_TRUE(first_operation_ends_without_box(program, main))
        << "the reference scan did not end";
    EXPECT_EQ(bar_width(main.child(layout::id_main_bar)), 313);
    click_spot(main.child(layout::id_close_spot));
    EXPECT_EQ(program.wait_for_exit(60s), std::optional<std::uint32_t>(0));
    EXPECT_EQ(describe_differences(*before, game->now()), "");
}

TEST_F(EntryLimit, CommandLineTakesItsErrorPath) {
    for (const char* arguments : {"all textures", "all textures silent"}) {
        SCOPED_TRACE(arguments);
        const Program program(command_line_for(arguments), game->root());
        const auto run = watch_until_exit(program, 120s);
        ASSERT_TRUE(run.exit_code.has_value()) << "the program did not end";
        EXPECT_EQ(*run.exit_code, 1u);
        if (std::string(arguments).ends_with("silent")) {
            EXPECT_EQ(run.boxes, std::vector<BoxSeen>{});
            continue;
        }
        // The error box, then what failed: the list's limit.
        ASSERT_EQ(run.boxes.size(), 2u) << ::testing::PrintToString(run.boxes);
        EXPECT_EQ(run.boxes[0], error_path_box);
        EXPECT_NE(run.boxes[1].text.find(phrase_entry_limit), std::string::npos)
            << run.boxes[1].text;
        EXPECT_NE(run.boxes[1].text.find(phrase_no_ibd_changed), std::string::npos)
            << run.boxes[1].text;
    }
    EXPECT_EQ(describe_differences(*before, game->now()), "");
}

} // namespace
} // namespace varnwick::e2e
