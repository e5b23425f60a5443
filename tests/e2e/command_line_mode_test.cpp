// The command-line mode, end to end: exact command lines, the boxes the
// program shows, its exit code, its windows, and every byte of the install.
#include "tests/e2e/ansi_text.h"
#include "tests/e2e/command_line_watch.h"
#include "tests/e2e/program.h"
#include "tests/e2e/sample_expectations.h"
#include "tests/e2e/sample_game.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace varnwick::e2e {
namespace {

BoxSeen reset_box(const std::string& name) {
    return {"IBDs reset", "The following preset has been applied: " + name +
                              ". Your IBDs have been reset, and all DDS files have been disabled. "
                              "If you later want to enable all or custom entries, run this "
                              "program manually."};
}

BoxSeen applied_box(const std::string& name) {
    return {"Preset applied",
            "The following preset has been applied: " + name +
                ". Entries have been placed ontop of current configuration. If you later want to "
                "remove all entries, run this program manually and select the no textures preset."};
}

BoxSeen disabled_box(const std::string& name) {
    return {"Preset disabled", "The following preset has been disabled: " + name +
                                   ". Entries have been removed from current configuration. You "
                                   "can manually or through command line arguments reenable your "
                                   "preset."};
}

// The reference scan finds these overridden; the presets work on top of them.
const std::set<std::string>& scanned = sample_overridden;
const std::set<std::string> every_texture = {
    "CP_Concrete_Wall01", "HUD_Font_Large", "M1_Seattle_Hub", "Metal_Grate_Floor",
    "Neon_Sign_Bar",      "Rock_Wall01",    "Sky_Cairo_Dusk"};
const std::set<std::string> city_lights_on = {"HUD_Font_Large", "Metal_Grate_Floor",
                                              "Neon_Sign_Bar", "Rock_Wall01", "Sky_Cairo_Dusk"};
const std::set<std::string> city_lights_off = {"Metal_Grate_Floor", "Sky_Cairo_Dusk"};

constexpr int bar_full = 720;
constexpr int bar_after_scan = 180;

struct CommandLineCase {
    const char* label;
    std::string arguments;
    std::uint32_t exit_code;
    std::vector<BoxSeen> boxes;
    // The textures overridden in every table afterwards; none: no byte written.
    std::optional<std::set<std::string>> overridden;
    bool progress_window_shown = true;
    std::optional<int> bar_at_first_box = std::nullopt;
    bool quoted_name = true;
    std::string blanks = " ";
};

void PrintTo(const CommandLineCase& c, std::ostream* out) {
    *out << c.label;
}

class CommandLineMode : public ::testing::TestWithParam<CommandLineCase> {};

TEST_P(CommandLineMode, RunsThePresetAndReports) {
    const auto& c = GetParam();
    // Long enough that a silent run keeps its progress window up for a while.
    const SampleGame game({.filler_maps = 6, .filler_records = 3000});
    const Program program(command_line_for(c.arguments, c.quoted_name, c.blanks), game.root());

    const auto run = watch_until_exit(program, 120s);

    ASSERT_TRUE(run.exit_code.has_value()) << "the program did not end";
    EXPECT_EQ(*run.exit_code, c.exit_code);
    EXPECT_EQ(run.boxes, c.boxes);
    EXPECT_FALSE(run.main_window_shown);
    EXPECT_EQ(run.progress_window_shown, c.progress_window_shown);
    if (c.bar_at_first_box) {
        EXPECT_EQ(run.bar_at_first_box, c.bar_at_first_box);
    }
    const auto expected = c.overridden ? game.expected_with(*c.overridden) : game.before();
    EXPECT_EQ(describe_differences(expected, game.now()), "");
}

INSTANTIATE_TEST_SUITE_P(
    Presets, CommandLineMode,
    ::testing::Values(
        CommandLineCase{"reset_box_for_exactly_no_textures",
                        "no textures",
                        0,
                        {reset_box("no textures")},
                        std::set<std::string>{},
                        true,
                        bar_full},
        CommandLineCase{"applied_box_for_no_textures_in_capitals",
                        "No Textures",
                        0,
                        {applied_box("no textures")},
                        std::set<std::string>{},
                        true,
                        bar_full},
        // Removing a block that holds xbrick stops at once: no IBD is touched.
        CommandLineCase{"disable_stops_at_xbrick",
                        "no textures disable",
                        0,
                        {disabled_box("no textures")},
                        std::nullopt,
                        true,
                        bar_after_scan},
        CommandLineCase{"silent_all_on", "all textures silent", 0, {}, every_texture},
        CommandLineCase{
            "silent_disable_stops_at_star", "all textures disable silent", 0, {}, std::nullopt},
        // The IBDs follow the ticks, also for textures the preset does not name.
        CommandLineCase{"names_on_top_of_the_scanned_ticks",
                        "city lights",
                        0,
                        {applied_box("city lights")},
                        city_lights_on,
                        true,
                        bar_full},
        CommandLineCase{"options_in_either_order_and_any_case",
                        "CITY LIGHTS silent disable",
                        0,
                        {},
                        city_lights_off},
        // The box names the preset as the file writes it.
        CommandLineCase{"disable_brings_every_table_in_line",
                        "seattle streets disable",
                        0,
                        {disabled_box("Seattle Streets")},
                        scanned,
                        true,
                        bar_full},
        CommandLineCase{"blanks_after_the_quoted_name_are_skipped",
                        "city lights silent",
                        0,
                        {},
                        city_lights_on,
                        true,
                        std::nullopt,
                        true,
                        "   "},
        CommandLineCase{"unquoted_name",
                        "city lights silent",
                        0,
                        {},
                        city_lights_on,
                        true,
                        std::nullopt,
                        false},
        CommandLineCase{"no_such_preset", "rusty pipes", 2, {}, std::nullopt},
        CommandLineCase{
            "two_blanks_keep_one_in_the_name", "city lights  silent", 2, {}, std::nullopt},
        CommandLineCase{"quotes_belong_to_the_name", "\"city lights\"", 2, {}, std::nullopt},
        CommandLineCase{"keyword_first_is_an_error",
                        "disable city lights",
                        1,
                        {error_path_box},
                        std::nullopt,
                        false},
        CommandLineCase{"silent_error", "silent city lights", 1, {}, std::nullopt, false}),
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

    auto overridden = scanned;
    overridden.insert("Rock_Wall01");
    const struct {
        std::wstring arguments;
        BoxSeen box;
        std::set<std::string> overridden;
    } runs[] = {{L"\u00E4rger", applied_box(argh), overridden},
                {L"CAF\u00C9", applied_box(cafe), {}}};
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

} // namespace
} // namespace varnwick::e2e
