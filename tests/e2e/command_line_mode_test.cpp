// The command-line mode, end to end: exact command lines, the boxes the
// program shows, its exit code, its windows, and every byte of the install.
#include "tests/e2e/ansi_text.h"
#include "tests/e2e/command_line_watch.h"
#include "tests/e2e/program.h"
#include "tests/e2e/sample_expectations.h"
#include "tests/e2e/sample_game.h"
#include "tests/support/command_line_cases.h"
#include "tests/support/latin1_lower.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace varnwick::e2e {
namespace {

using testing::CommandLineCase;

std::vector<BoxSeen> boxes_seen(const std::vector<testing::ExpectedBox>& boxes) {
    std::vector<BoxSeen> seen;
    for (const auto& box : boxes) {
        seen.push_back({box.title, box.text});
    }
    return seen;
}

class CommandLineMode : public ::testing::TestWithParam<CommandLineCase> {};

TEST_P(CommandLineMode, RunsThePresetAndReports) {
    const auto& c = GetParam();
    // Some filler, so that the run yields a good many times on its way.
    const SampleGame game({.filler_maps = 6, .filler_records = 3000});
    const Program program(command_line_for(c.arguments, c.quoted_name, c.blanks), game.root(),
                          true);

    const auto run = watch_until_exit(program, 120s);

    ASSERT_TRUE(run.exit_code.has_value()) << "the program did not end";
    EXPECT_EQ(*run.exit_code, c.exit_code);
    auto boxes = boxes_seen(c.boxes);
    if (c.exit_code == 2 &&
        testing::latin1_lower(c.arguments).find("silent") == std::string::npos) {
        // The name matched nothing: a box names it, the file and its presets.
        const auto box = testing::no_such_preset_box(testing::latin1_lower(c.arguments),
                                                     (game.root() / "Presets.ini").string());
        boxes.push_back({box.title, box.text});
    }
    EXPECT_EQ(run.boxes, boxes);
    EXPECT_EQ(run.main_window_shown, false);
    EXPECT_EQ(run.progress_window_shown, c.progress_window_shown);
    if (c.bar_at_first_box) {
        EXPECT_EQ(run.bar_at_first_box, c.bar_at_first_box);
    }
    const auto expected = c.overridden ? game.expected_with(*c.overridden) : game.before();
    EXPECT_EQ(describe_differences(expected, game.now()), "");
}

INSTANTIATE_TEST_SUITE_P(Presets, CommandLineMode, ::testing::ValuesIn(testing::command_line_cases),
                         [](const auto& c) { return std::string(c.param.label); });

// The name is matched as Windows lowers text in its code page, letters beyond
// A-Z too, and the box names the preset as the file writes it.
TEST(CommandLineLetterCase, LettersBeyondAToZMatchInEitherCase) {
    const SampleGame game;
    const std::string argh = ansi_text(L"\u00C4RGER");
    const std::string cafe = ansi_text(L"Caf\u00E9");
    const std::string presets =
        argh + "{\r\nRock_Wall01.dds\r\n}\r\n" + cafe + "{\r\nxbrick\r\n}\r\n";
    std::ofstream(game.root() / "Presets.ini", std::ios::binary) << presets;
    auto expected_presets_file = [&](Tree tree) {
        tree["Presets.ini"] = presets;
        return tree;
    };

    auto overridden = testing::sample_sets::scanned;
    overridden.insert("Rock_Wall01");
    const struct {
        std::wstring arguments;
        BoxSeen box;
        std::set<std::string> overridden;
    } runs[] = {{L"\u00E4rger", boxes_seen({testing::applied_box(argh)}).front(), overridden},
                {L"CAF\u00C9", boxes_seen({testing::applied_box(cafe)}).front(), {}}};
    for (const auto& run_case : runs) {
        const Program program(command_line_for(ansi_text(run_case.arguments)), game.root());
        const auto run = watch_until_exit(program, 120s);
        ASSERT_TRUE(run.exit_code.has_value()) << "the program did not end";
        EXPECT_EQ(*run.exit_code, 0u);
        EXPECT_EQ(run.boxes, std::vector<BoxSeen>{run_case.box});
        EXPECT_EQ(describe_differences(
                      expected_presets_file(game.expected_with(run_case.overridden)), game.now()),
                  "");
    }
}

// On the variant install the tables disagree about the twins HUD_Font_Large
// (english and french), and Rock_Wall01.dds has the twin Rock_Wall01.DDS. Two
// blocks of one name in a Presets.ini of LF line ends each name one spelling:
// every record of those textures ends suffixed, and a second run of the same
// preset finds nothing to change, where twins of different ticks would flip
// a record at every run.
TEST(CommandLineTwins, TwoBlocksOfOneNameBringTwinsToOneFormAndARunAgainChangesNothing) {
    const SampleGame game({.disagreeing_twins = true, .lf_presets = true});
    const std::string presets = "twins{\nRock_Wall01.DDS\n}\ntwins{\nNeon_Sign_Bar.DDS\n"
                                "HUD_Font_Large.dds\n}\n";
    std::ofstream(game.root() / "Presets.ini", std::ios::binary) << presets;
    auto overridden = testing::sample_sets::scanned;
    overridden.insert({"HUD_Font_Large", "Rock_Wall01", "Neon_Sign_Bar"});
    Tree expected = game.expected_with(overridden);
    expected["Presets.ini"] = presets;
    for (int run_number = 0; run_number < 2; ++run_number) {
        const Program program(command_line_for("twins silent"), game.root());
        const auto run = watch_until_exit(program, 120s);
        ASSERT_TRUE(run.exit_code.has_value()) << "the program did not end";
        EXPECT_EQ(*run.exit_code, 0u);
        EXPECT_EQ(describe_differences(expected, game.now()), "") << "run " << run_number;
    }
}

} // namespace
} // namespace varnwick::e2e
