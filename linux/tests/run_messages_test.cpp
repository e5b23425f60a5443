/*
 * Checks the exact wording the Linux command line uses for its results by calling the text
 * functions directly, with no program started. Tallies and reports filled by hand go in, and whole
 * strings are compared, so a changed comma, plural or tense fails here. Apart from the plain
 * number formatting, each function takes a closing bool: false for a real run, true for a dry run.
 * Both forms are checked from the same input, so they cannot drift apart in what they count.
 */
#include "linux/run_messages.h"

#include <gtest/gtest.h>

namespace varnwick::linux_cli {
namespace {

TEST(RunMessages, CountsWithThousandsSeparators) {
    // 999 and 1000 lie on either side of the first comma. 100000 has a full group of three in
    // front, where a careless grouping would also print a leading comma, and 1234567 needs two.
    const std::pair<std::size_t, const char*> cases[] = {
        {0, "0"},        {999, "999"},        {1000, "1,000"},
        {4210, "4,210"}, {100000, "100,000"}, {1234567, "1,234,567"}};
    for (const auto& [count, text] : cases) {
        EXPECT_EQ(with_thousands(count), text);
    }
}

// A dry run says what would happen, in words of its own; never what a real
// run did.
TEST(RunMessages, TheSummaryLineSaysWhatChangedOrThatNothingDid) {
    struct Case {
        RunTally tally;
        std::string line;
        std::string dry_line;
    };
    // `on` and `off` are only lengths: each list is filled with that many copies of one word. The
    // summary must therefore count entries, not distinct names: tally(12, 3, ...) holds "on"
    // twelve times and has to read "12 textures".
    const auto tally = [](std::size_t on, std::size_t off, std::size_t names, std::size_t ibds,
                          bool synced = true) {
        RunTally t;
        t.presets = 1;
        t.turned_on.assign(on, "on");
        t.turned_off.assign(off, "off");
        t.names_written = names;
        t.ibds_changed = ibds;
        t.ibds_synced = synced;
        return t;
    };
    // The second case has one of each thing, for the singular of texture, field and file, while
    // zero is still printed as "0 off". The last two cases have the same zero counts and differ
    // only in ibds_synced: the claim that every file agrees with the preset may be made only when
    // it is true.
    for (const auto& c : {
             Case{tally(12, 3, 4210, 148),
                  "12 textures turned on, 3 off: 4,210 name fields in 148 IBD files (game "
                  "folder: /g)",
                  "Would turn on 12 textures and turn off 3: 4,210 name fields in 148 IBD files "
                  "(game folder: /g)"},
             Case{tally(1, 0, 1, 1),
                  "1 texture turned on, 0 off: 1 name field in 1 IBD file (game folder: /g)",
                  "Would turn on 1 texture and turn off 0: 1 name field in 1 IBD file (game "
                  "folder: /g)"},
             Case{tally(0, 0, 0, 0),
                  "Nothing needed a change: every IBD file already agrees with the preset (game "
                  "folder: /g)",
                  "Nothing needs a change: every IBD file already agrees with the preset (game "
                  "folder: /g)"},
             Case{tally(0, 0, 0, 0, false), "No IBD file was changed (game folder: /g)",
                  "No IBD file would change (game folder: /g)"},
         }) {
        EXPECT_EQ(summary_line(c.tally, "/g", false), c.line);
        EXPECT_EQ(summary_line(c.tally, "/g", true), c.dry_line);
    }
}

TEST(RunMessages, EachPresetsLineSaysWhatWasOrWouldBeDone) {
    const std::string name = "city lights";
    // Left at its defaults, so the expected lines vary only with the two flags.
    const OperationReport report;
    struct Case {
        bool disable, synced;
        std::string line, dry_line;
    };
    for (const auto& c : {
             Case{false, true, "Applied the preset \"city lights\".",
                  "Would apply the preset \"city lights\"."},
             Case{true, true,
                  "Removed the preset \"city lights\": the textures it names are turned off.",
                  "Would remove the preset \"city lights\": the textures it names would be "
                  "turned off."},
             Case{true, false,
                  "Nothing was removed: the preset \"city lights\" has a \"*\" or \"xbrick\" "
                  "line, and removing a preset stops there, so no IBD file was changed. To turn "
                  "textures off, apply a preset that does so.",
                  "Nothing would be removed: the preset \"city lights\" has a \"*\" or "
                  "\"xbrick\" line, and removing a preset stops there, so no IBD file would "
                  "change. To turn textures off, apply a preset that does so."},
         }) {
        const PresetDone done{name, c.disable, c.synced, report};
        EXPECT_EQ(preset_done_line(done, false), c.line);
        EXPECT_EQ(preset_done_line(done, true), c.dry_line);
    }
}

// --verbose names the textures by the names the IBDs use, in UTF-8.
TEST(RunMessages, TheTexturesTurnedOnAndOffAreNamed) {
    RunTally tally;
    // The tally holds é as the single byte E9; the expected lines hold it as the two UTF-8 bytes
    // C3 A9.
    tally.turned_on = {"Caf\xe9", "Rock_Wall01"};
    tally.turned_off = {"HUD_Font_Large"};
    EXPECT_EQ(textures_named_lines(tally, false),
              (std::vector<std::string>{"turned on: Caf\xc3\xa9, Rock_Wall01",
                                        "turned off: HUD_Font_Large"}));
    EXPECT_EQ(textures_named_lines(tally, true),
              (std::vector<std::string>{"would turn on: Caf\xc3\xa9, Rock_Wall01",
                                        "would turn off: HUD_Font_Large"}));
    // An empty list drops its whole line rather than leaving "turned on:" with nothing after it.
    tally.turned_on.clear();
    EXPECT_EQ(textures_named_lines(tally, false),
              std::vector<std::string>{"turned off: HUD_Font_Large"});
}

} // namespace
} // namespace varnwick::linux_cli
