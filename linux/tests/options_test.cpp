#include "linux/options.h"

#include <gtest/gtest.h>

namespace varnwick::linux_cli {
namespace {

struct OptionsCase {
    const char* label;
    std::vector<std::string> words;
    std::string argument_text;
    std::string game = "";
    std::string presets = default_presets_file;
    bool list = false;
    std::string error = "";
};

class ParseOptions : public ::testing::TestWithParam<OptionsCase> {};

TEST_P(ParseOptions, GivesTheArgumentTextAndTheOptions) {
    const auto& c = GetParam();
    const Options options = parse_options(c.words);
    EXPECT_EQ(options.error, c.error);
    if (c.error.empty()) {
        EXPECT_EQ(options.argument_text, c.argument_text);
        EXPECT_EQ(options.game, c.game);
        EXPECT_EQ(options.presets, c.presets);
        EXPECT_EQ(options.list, c.list);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ParseOptions,
    ::testing::Values(
        OptionsCase{
            "words_joined_with_single_blanks", {"city", "lights", "silent"}, "city lights silent"},
        // A shell word may hold blanks of its own; they are kept as they are.
        OptionsCase{"blanks_inside_a_word_stay", {"city lights ", "silent"}, "city lights  silent"},
        OptionsCase{"options_first",
                    {"--game", "/g", "--presets=/p.ini", "All", "textures"},
                    "All textures",
                    "/g",
                    "/p.ini"},
        OptionsCase{"list", {"--list", "--game=/g"}, "", "/g", default_presets_file, true},
        OptionsCase{"double_dash_ends_the_options", {"--", "-x", "--list"}, "-x --list"},
        OptionsCase{"a_lone_dash_is_a_word", {"-", "x"}, "- x"}, OptionsCase{"nothing", {}, ""},
        OptionsCase{"unknown_option",
                    {"--silent", "city"},
                    "",
                    "",
                    "",
                    false,
                    "unknown option \"--silent\""},
        OptionsCase{"unknown_short_option", {"-s"}, "", "", "", false, "unknown option \"-s\""},
        OptionsCase{"value_missing", {"--game"}, "", "", "", false, "--game needs a value"},
        // "--game $DIR" with DIR unset in a script: never a search elsewhere.
        OptionsCase{
            "value_empty", {"--game", "", "city"}, "", "", "", false, "--game needs a value"},
        OptionsCase{"value_empty_after_equals",
                    {"--game=", "city"},
                    "",
                    "",
                    "",
                    false,
                    "--game needs a value"},
        OptionsCase{"option_after_the_name",
                    {"city", "lights", "--list"},
                    "",
                    "",
                    "",
                    false,
                    "\"--list\" looks like an option, but options go before the preset name (use "
                    "-- before a name that begins with -)"}),
    [](const auto& c) { return std::string(c.param.label); });

TEST(ParseOptions, HelpAndVersion) {
    EXPECT_TRUE(parse_options({"--help"}).help);
    EXPECT_TRUE(parse_options({"-h"}).help);
    EXPECT_TRUE(parse_options({"--version"}).version);
    EXPECT_NE(usage_text().find("--game DIR"), std::string::npos);
}

} // namespace
} // namespace varnwick::linux_cli
