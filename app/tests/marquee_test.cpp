/*
 * Pins down the scrolling text as a string that is consumed from its front. One text is built for
 * the start and another for each refill; marquee_step cuts two characters at a time off the string
 * it is given until too little is left, then puts the refill text in its place and returns no
 * caption. The tests compare whole beginnings and ends, so a changed number of blanks there fails
 * them.
 */
#include "app/marquee.h"

#include <gtest/gtest.h>

namespace varnwick {
namespace {

const std::string banner = "- - -|Varnwick|- - -";
const std::string spaces5(5, ' ');

TEST(InitialMarqueeText, HasItsLengthAndPiecesInPlace) {
    const std::string text = initial_marquee_text();
    EXPECT_EQ(text.size(), 968u);
    // A reverse search limited to position 0 can only match at the beginning, so this tests for a
    // prefix without scanning the rest.
    EXPECT_EQ(text.rfind(spaces5 + "Scanning files....." + std::string(19, ' ') + banner + spaces5 +
                             "Deus Ex:Invisible War IBD texture overrider.",
                         0),
              0u);
    EXPECT_NE(text.find("directory." + spaces5 + "By selecting a preset"), std::string::npos);
    EXPECT_NE(text.find("as you see fit." + std::string(10, ' ') +
                        "Program accepts command line arguments: varnwick.exe preset silent" +
                        spaces5 + "Preset is the actual preset name"),
              std::string::npos);
    EXPECT_TRUE(text.ends_with("You will still have a progressbar." + spaces5 +
                               "Presets can also be disabled:" + "   " +
                               "varnwick.exe preset silent disable" + std::string(11, ' ')));
}

TEST(RefillMarqueeText, CarriesTheCountAndTheHelpWithoutTheDisableUsage) {
    const std::string head = std::string(10, ' ') + "ALWAYS BACKUP IBDs" + std::string(10, ' ');
    ASSERT_EQ(head.size(), 38u);
    for (const std::size_t count : {std::size_t{0}, std::size_t{12}, std::size_t{32767}}) {
        const std::string text = refill_marquee_text(count);
        EXPECT_EQ(text.rfind(head + std::to_string(count) + " DDS files found" +
                                 std::string(13, ' ') + banner + spaces5 +
                                 "Deus Ex:Invisible War IBD texture overrider." + spaces5 +
                                 "Works by scanning",
                             0),
                  0u)
            << count;
        EXPECT_TRUE(text.ends_with("You will still have a progressbar." + std::string(10, ' ')))
            << count;
        EXPECT_EQ(text.find("Presets can also be disabled"), std::string::npos);
        EXPECT_EQ(text.find("Scanning files"), std::string::npos);
    }
}

struct StepCase {
    std::string before;
    std::optional<std::string> caption;
    bool refilled;
};

TEST(MarqueeStep, DropsTwoCharactersOrRefillsWithoutACaption) {
    // A caption needs two characters left after the cut: "abcd" gives "cd", while "abc" would
    // leave only "c" and is refilled instead.
    const StepCase cases[] = {
        {"abcdef", "cdef", false},  {"abcd", "cd", false},    {"abc", std::nullopt, true},
        {"ab", std::nullopt, true}, {"", std::nullopt, true},
    };
    for (const auto& c : cases) {
        std::string text = c.before;
        const auto caption = marquee_step(text, 7);
        EXPECT_EQ(caption, c.caption) << c.before;
        EXPECT_EQ(text, c.refilled ? refill_marquee_text(7) : *c.caption) << c.before;
    }
}

TEST(MarqueeStep, RunsTheInitialTextOutThenRefillsWithTheCountOfThatMoment) {
    std::string text = initial_marquee_text();
    std::string last_caption;
    // The 968 characters are even in number, so 483 steps leave the last two, which are blanks;
    // the next step would leave none, so it refills the text and ends the loop.
    while (const auto caption = marquee_step(text, 3)) {
        last_caption = *caption;
    }
    EXPECT_EQ(last_caption, "  ");
    EXPECT_EQ(text, refill_marquee_text(3));
}

} // namespace
} // namespace varnwick
