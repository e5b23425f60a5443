/*
 * Runs scan_ibds over small IBDs on disk and checks what it leaves behind: ticks in the checklist,
 * the report, the files' bytes and the calls made on the host. The tests share one path: a State
 * gets its checklist, MapsFolder writes the tables and lists their paths in ibd_files, and a
 * RecordingHost notes the calls for comparison afterwards. The parameterised test covers which
 * names tick which entries, and the others cover call order, bar widths and an IBD that can't be
 * read. MapsFolder must be built before the scan, because the scan takes its paths from the State.
 */
#include "ibd/reference_scan.h"

#include "ibd/tests/maps_folder.h"
#include "tests/support/recording_host.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace varnwick {
namespace {

using namespace testing;
using Names = std::vector<std::string>;

// One checklist and the IBDs scanned against it. Names in custom carry their extension, while
// those in ibds are record names without one, each inner list becoming one IBD. ticks needs one
// value per custom entry in the same order, since the vectors are compared whole and a different
// length fails.
struct ScanCase {
    const char* label;
    Names custom;
    std::vector<Names> ibds;
    std::vector<bool> ticks;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ScanCase. Without it a failing case would be shown as the raw bytes of the struct instead of its
// label.
void PrintTo(const ScanCase& c, std::ostream* os) {
    *os << c.label;
}

class ReferenceScan : public ::testing::TestWithParam<ScanCase> {};

// The checklist starts with no tick set, so a true in the result can come only from the scan.
TEST_P(ReferenceScan, TicksTheFirstEntryThatARecordNamesInTheSuffixedFormAndItsTwins) {
    const ScanCase& c = GetParam();
    State state;
    state.custom_dds = checklist(c.custom);
    std::vector<std::string> tables;
    for (const auto& names : c.ibds) {
        tables.push_back(table_of(names));
    }
    MapsFolder maps(state, tables);
    // Copies are taken before the scan, so that the loop at the end can show that it left the
    // bytes of each IBD as they were.
    std::vector<std::string> before;
    for (const auto& path : state.ibd_files) {
        before.push_back(read_file(path));
    }
    RecordingHost host;
    OperationReport report;
    scan_ibds(state, host, report, OnFileFailure::stop);
    EXPECT_EQ(ticks_of(state), c.ticks);
    EXPECT_TRUE(report.ok());
    EXPECT_FALSE(report.files_changed);
    for (std::size_t k = 0; k < before.size(); ++k) {
        EXPECT_EQ(read_file(state.ibd_files[k]), before[k]);
    }
}

// A record ticks through the first entry it matches in either form, and only a match in the
// suffixed form ticks. With glass.dds before glass__overriden.dds, the record glass__overriden is
// the suffixed form of entry 0, so entry 1 stays unticked; with glass__overriden.dds alone it is a
// plain match and ticks nothing. Twins share the exact base: Sign__overriden ticks Sign.DDS and
// Sign.dds but not sign.dds.
INSTANTIATE_TEST_SUITE_P(
    Checklists, ReferenceScan,
    ::testing::Values(ScanCase{"plain form everywhere stays unticked",
                               {"roof.dds", "wall.dds"},
                               {{"wall", "floor"}, {"wall"}},
                               {false, false}},
                      ScanCase{"one suffixed record in one IBD is enough",
                               {"roof.dds", "wall.dds"},
                               {{"wall"}, {"floor", "wall__overriden"}, {"wall"}},
                               {false, true}},
                      ScanCase{"every twin of a ticked entry",
                               {"wall.dds", "wall.dds", "x.dds"},
                               {{"wall__overriden"}},
                               {true, true, false}},
                      ScanCase{"twins with their extensions in different letter case",
                               {"Sign.DDS", "sign.dds", "Sign.dds", "wall.dds", "wall.dds"},
                               {{"Sign__overriden", "wall"}},
                               {true, false, true, false, false}},
                      ScanCase{"letter case of the name counts, of the extension not",
                               {"Roof.dds", "wall.DDS"},
                               {{"roof__overriden", "wall__overriden"}},
                               {false, true}},
                      ScanCase{"a name met twice, and a later one",
                               {"roof.dds", "wall.dds"},
                               {{"wall__overriden", "wall__overriden", "floor", "roof__overriden"}},
                               {true, true}},
                      ScanCase{"the suffix must stand at the end of the exact base",
                               {"wall.dds"},
                               {{"wall__overriden_old", "wall__overriden__overriden",
                                 "Wall__overriden"}},
                               {false}},
                      ScanCase{"plain record of an entry whose base holds the suffix",
                               {"glass__overriden.dds"},
                               {{"glass__overriden"}},
                               {false}},
                      ScanCase{"suffixed record of the earlier entry",
                               {"glass.dds", "glass__overriden.dds"},
                               {{"glass__overriden"}},
                               {true, false}}));

// Two and three entries are the two sides of the limit: the same IBDs are scanned both times, and
// the current entry is set only in the second round.
TEST(ReferenceScanHost, CallsComeInOrderAndTheCurrentEntryIsSetFromThreeEntries) {
    for (const std::size_t entries : {2u, 3u}) {
        State state;
        state.custom_dds = checklist({"a.dds", "b.dds", "c.dds"});
        state.custom_dds.resize(entries);
        MapsFolder maps(state, {table_of({"a"}), table_of({"b__overriden"})});
        RecordingHost host;
        OperationReport report;
        scan_ibds(state, host, report, OnFileFailure::carry_on);
        std::vector<std::string> expected = {"busy 1", "yield", "main 0", "yield", "main 313"};
        // The current entry is set after the last width and before the busy state ends, so its
        // place in this list matters.
        if (entries > 2) {
            expected.push_back("current 0");
        }
        expected.insert(expected.end(), {"busy 0", "redraw"});
        EXPECT_EQ(host.calls, expected);
        // One yield before each IBD and one per record, the end record included.
        EXPECT_EQ(host.yields, 2 * (1 + 2));
    }
}

// With an empty ibd_files there is neither a width nor a yield, yet the busy state is still set
// and cleared and the current entry still goes to 0.
TEST(ReferenceScanHost, NoIbdSetsNoWidth) {
    State state;
    state.custom_dds = checklist({"a.dds", "b.dds", "c.dds"});
    RecordingHost host;
    OperationReport report;
    scan_ibds(state, host, report, OnFileFailure::stop);
    EXPECT_EQ(host.calls, (std::vector<std::string>{"busy 1", "current 0", "busy 0", "redraw"}));
}

struct ProgressCase {
    int ibds;
    bool visible;
    int window_width_at_start;
    std::vector<std::string> widths;
};

// The full width is 313 for the main bar, or a quarter of the window: 720 gives 180 and 400 gives
// 100. IBD k of n, counted from 0, sets full * k / (n - 1), rounded to nearest: the third of five
// gives 313 * 2 / 4 = 156.5, so 157. A single IBD has no such step, as n - 1 is 0, and goes
// straight to the full width.
TEST(ReferenceScanProgress, MainBarWhenVisibleElseAQuarterOfTheWindowBar) {
    const std::vector<ProgressCase> cases = {
        {1, true, 720, {"main 313"}},
        {1, false, 720, {"window 180"}},
        {5, true, 720, {"main 0", "main 78", "main 157", "main 235", "main 313"}},
        {5, false, 720, {"window 0", "window 45", "window 90", "window 135", "window 180"}},
        {5, false, 400, {"window 0", "window 25", "window 50", "window 75", "window 100"}},
    };
    for (const ProgressCase& c : cases) {
        State state;
        // The checklist stays empty here; the widths depend on the number of IBDs, not on a match.
        MapsFolder maps(state, std::vector<std::string>(c.ibds, table_of({"wall"})));
        RecordingHost host;
        host.visible = c.visible;
        host.window_width = c.window_width_at_start;
        OperationReport report;
        scan_ibds(state, host, report, OnFileFailure::stop);
        EXPECT_EQ(host.widths(), c.widths) << c.ibds << " visible " << c.visible;
    }
}

TEST(ReferenceScanFailure, UnreadableIbdIsReportedAndStopsOnlyWhenAskedTo) {
    for (const OnFileFailure on_failure : {OnFileFailure::carry_on, OnFileFailure::stop}) {
        const bool stop = on_failure == OnFileFailure::stop;
        State state;
        state.custom_dds = checklist({"roof.dds", "wall.dds"});
        MapsFolder maps(state, {table_of({"roof__overriden"}), table_of({"wall__overriden"})});
        const std::string gone = maps.missing("gone.ibd");
        // The missing file goes between the two good ones, so that one IBD is scanned before the
        // failure and one is left to show whether the scan went on.
        state.ibd_files.insert(state.ibd_files.begin() + 1, gone);
        RecordingHost host;
        OperationReport report;
        scan_ibds(state, host, report, on_failure);
        // This has to be an ASSERT, because failures[0] is read next and doesn't exist in an empty
        // list.
        ASSERT_EQ(report.failures.size(), 1u);
        EXPECT_EQ(report.failures[0].path, gone);
        // roof.dds is ticked by the IBD before the failure and keeps its tick in both modes;
        // wall.dds depends on the IBD behind it.
        EXPECT_EQ(ticks_of(state), (std::vector<bool>{true, !stop}));
        // A width is set once its IBD is done with. Carrying on counts the failed file as a step,
        // giving 0, 157 and 313, while stopping leaves before the failed file's own width.
        const std::vector<std::string> widths =
            stop ? std::vector<std::string>{"main 0"}
                 : std::vector<std::string>{"main 0", "main 157", "main 313"};
        EXPECT_EQ(host.widths(), widths);
        // Stopping early must still end the busy state and then redraw, just as a full scan does.
        EXPECT_EQ(host.calls.back(), "redraw");
        EXPECT_EQ(host.calls[host.calls.size() - 2], "busy 0");
    }
}

} // namespace
} // namespace varnwick
