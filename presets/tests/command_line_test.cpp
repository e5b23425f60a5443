/*
 * Checks, without any IBD or window, how cut_command_line splits an argument text and which texts
 * result_message, error_message and refused_names_message give. The cutting is a table of argument
 * texts. The messages are compared word for word, save the list of refused names, where only the
 * key phrase and the ending are matched.
 */
#include "presets/command_line.h"
#include "tests/support/latin1_lower.h"

#include <gtest/gtest.h>

namespace varnwick {
namespace {

// name is the lowered text and is looked at only when valid is true; the two options are checked
// either way.
struct CutCase {
    std::string argument_text;
    bool valid;
    std::string name;
    bool silent;
    bool disable;
};

class CommandLineCutting : public ::testing::TestWithParam<CutCase> {};

TEST_P(CommandLineCutting, GivesTheNameTextAndTheOptions) {
    const auto& c = GetParam();
    const auto cut = cut_command_line(c.argument_text, testing::latin1_lower);
    EXPECT_EQ(cut.valid, c.valid);
    if (c.valid) {
        EXPECT_EQ(cut.name, c.name);
    }
    EXPECT_EQ(cut.silent, c.silent);
    EXPECT_EQ(cut.disable, c.disable);
}

// The options are found even inside a word, and the name ends one character before the first of
// them. In "Unsilently" silent starts at index 2, which leaves "u"; in "xsilent" it starts at 1,
// which leaves an empty but valid name; at 0 the text is invalid. Two spaces leave one on the
// name. The literals are split after \xDC and \xFC because the B and E that follow would be read
// as further hex digits.
INSTANTIATE_TEST_SUITE_P(
    Table, CommandLineCutting,
    ::testing::Values(CutCase{"no textures", true, "no textures", false, false},
                      CutCase{"No TEXTURES", true, "no textures", false, false},
                      CutCase{"no textures silent", true, "no textures", true, false},
                      CutCase{"no textures DISABLE", true, "no textures", false, true},
                      CutCase{"My Set silent disable", true, "my set", true, true},
                      CutCase{"My Set disable silent", true, "my set", true, true},
                      CutCase{"My Set silent trailing words", true, "my set", true, false},
                      CutCase{"My Set  silent", true, "my set ", true, false},
                      CutCase{"My Set extra silent", true, "my set extra", true, false},
                      CutCase{"Unsilently", true, "u", true, false},
                      CutCase{"xsilent", true, "", true, false},
                      CutCase{"\"no textures\" silent", true, "\"no textures\"", true, false},
                      CutCase{"silent", false, "", true, false},
                      CutCase{"Silent no textures", false, "", true, false},
                      CutCase{"disable no textures", false, "", false, true},
                      CutCase{"disabled silently", false, "", true, true},
                      // The letters beyond A-Z are lowered as the caller lowers them.
                      CutCase{"\xC4RGER \xDC"
                              "BER CAF\xC9 silent",
                              true,
                              "\xE4rger \xFC"
                              "ber caf\xE9",
                              true, false}));

// Of these texts only the exact lower-case "no textures" gives the reset message; a capital N, or
// disable after it, leads to another row. The preset is named by the third argument, No Textures,
// not as typed.
TEST(ResultMessage, PicksTheFirstRowThatAppliesAndNamesThePresetAsWritten) {
    const struct {
        std::string argument_text;
        bool disable;
        std::string title;
        std::string text;
    } cases[] = {
        {"no textures", false, "IBDs reset",
         "The following preset has been applied: No Textures. Your IBDs have been reset, and all "
         "DDS files have been disabled. If you later want to enable all or custom entries, run "
         "this program manually."},
        {"No textures", false, "Preset applied",
         "The following preset has been applied: No Textures. Entries have been placed ontop of "
         "current configuration. If you later want to remove all entries, run this program "
         "manually and select the no textures preset."},
        {"no textures disable", true, "Preset disabled",
         "The following preset has been disabled: No Textures. Entries have been removed from "
         "current configuration. You can manually or through command line arguments reenable "
         "your preset."},
    };
    for (const auto& c : cases) {
        const auto message = result_message(c.argument_text, c.disable, "No Textures");
        EXPECT_EQ(message.title, c.title) << c.argument_text;
        EXPECT_EQ(message.text, c.text) << c.argument_text;
    }
    EXPECT_EQ(error_message().title, "Error!");
    EXPECT_EQ(error_message().text, "Couldn't process presets, please check typing.");
}

TEST(RefusedNamesMessage, NamesTheTexturesLeftAloneAndCountsThoseBeyondTheBoxsRoom) {
    std::vector<std::string> bases;
    // Makes base0 to base24; the box names 20 of them and counts the other 25 - 20 = 5.
    for (int i = 0; i < 25; ++i) {
        bases.push_back("base" + std::to_string(i));
    }
    const auto few = refused_names_message({bases[0], bases[1]}).text;
    EXPECT_NE(few.find("were left alone"), std::string::npos);
    EXPECT_TRUE(few.ends_with(": base0, base1.")) << few;

    const auto many = refused_names_message(bases).text;
    EXPECT_TRUE(many.ends_with(", base19 and 5 more.")) << many;
    // The first name past the twentieth must be counted only, not named as well.
    EXPECT_EQ(many.find("base20"), std::string::npos);
}

} // namespace
} // namespace varnwick
