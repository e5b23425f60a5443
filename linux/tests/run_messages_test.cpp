#include "linux/run_messages.h"

#include <gtest/gtest.h>

namespace varnwick::linux_cli {
namespace {

TEST(RunMessages, CountsWithThousandsSeparators) {
    const std::pair<std::size_t, const char*> cases[] = {
        {0, "0"},        {999, "999"},        {1000, "1,000"},
        {4210, "4,210"}, {100000, "100,000"}, {1234567, "1,234,567"}};
    for (const auto& [count, text] : cases) {
        EXPECT_EQ(with_thousands(count), text);
    }
}

TEST(RunMessages, TheSummaryLineSaysWhatChangedOrThatNothingDid) {
    struct Case {
        RunTally tally;
        std::string line;
    };
    const auto tally = [](std::size_t on, std::size_t off, std::size_t names, std::size_t ibds,
                          bool synced = true) {
        RunTally t;
        t.presets = 1;
        t.turned_on = on;
        t.turned_off = off;
        t.names_written = names;
        t.ibds_changed = ibds;
        t.ibds_synced = synced;
        return t;
    };
    for (const auto& c : {
             Case{tally(12, 3, 4210, 148),
                  "12 textures turned on, 3 off: 4,210 name fields in 148 IBD files (game "
                  "folder: /g)"},
             Case{tally(1, 0, 1, 1),
                  "1 texture turned on, 0 off: 1 name field in 1 IBD file (game folder: /g)"},
             Case{tally(0, 0, 0, 0),
                  "Nothing needed a change: every IBD file already agrees with the preset (game "
                  "folder: /g)"},
             Case{tally(0, 0, 0, 0, false), "No IBD file was changed (game folder: /g)"},
         }) {
        EXPECT_EQ(summary_line(c.tally, "/g"), c.line);
    }
}

} // namespace
} // namespace varnwick::linux_cli
