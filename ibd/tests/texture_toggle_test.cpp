/*
 * Checks the single texture toggle at three levels: patch_ibd_entry on one IBD, toggle_texture
 * over a list of them, and toggle_to_user_tick with the ticks it sets or takes back. Apart from
 * the last test, small tables are written into a MapsFolder tied to a State, the toggle runs with
 * a RecordingHost and an OperationReport, and names, bytes, ticks or host calls are compared
 * afterwards. Failures come from missing paths, from a WriteHold on a real file, or from a
 * VirtualIbd that refuses its writes after a given count.
 */
#include "ibd/texture_toggle.h"

#include "ibd/ibd_table.h"
#include "ibd/tests/maps_folder.h"
#include "ibd/tests/virtual_ibd.h"
#include "ibd/tests/write_hold.h"
#include "tests/support/ibd_builder.h"
#include "tests/support/recording_host.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace varnwick {
namespace {

using namespace testing;
using Names = std::vector<std::string>;

// Raw bytes of each IBD in the order of state.ibd_files, so that comparing two results also
// catches a change that leaves the record names equal.
std::vector<std::string> contents(const State& state) {
    std::vector<std::string> out;
    for (const auto& path : state.ibd_files) {
        out.push_back(read_file(path));
    }
    return out;
}

TEST(TextureToggle, BringsEveryRecordToTheTicksFormAndBackAgain) {
    State state;
    state.custom_dds = checklist({"roof.dds", "wall.DDS"}, {false, true});
    // "wall" stands twice in the first IBD, so a toggle that stopped at its first match would
    // fail. "Wall" in the second differs in letter case and must leave that file byte for byte as
    // it was.
    MapsFolder maps(state, {table_of({"wall", "floor", "wall"}), table_of({"floor", "Wall"})});
    const auto before = contents(state);
    RecordingHost host;
    OperationReport report;
    toggle_texture(state, host, 1, report, OnFileFailure::carry_on);
    EXPECT_EQ(names_in(state.ibd_files[0]), (Names{"wall__overriden", "floor", "wall__overriden"}));
    EXPECT_EQ(read_file(state.ibd_files[1]), before[1]);
    EXPECT_TRUE(report.files_changed);
    EXPECT_TRUE(report.ok());
    EXPECT_EQ(ticks_of(state), (std::vector<bool>{false, true})); // the checklist keeps the tick

    // Where the IBDs agreed, the untick gives back the bytes of before.
    state.custom_dds[1].ticked = false;
    toggle_texture(state, host, 1, report, OnFileFailure::carry_on);
    EXPECT_EQ(contents(state), before);
}

// IBDs that disagree about one texture (one suffixed, the others plain, one
// with both forms): the tick or untick brings every record to the form asked
// for, and only the IBDs that hold the other form are opened for writing.
TEST(TextureToggle, DisagreeingIbdsAllEndInTheFormAskedFor) {
    // With the tick set, the last three tables change and the first is left alone; with it
    // cleared, the first and the last change. The last holds both forms, so it reports in_form and
    // is written in either round.
    const std::vector<Names> tables = {
        {"wall__overriden"}, {"floor", "wall"}, {"wall"}, {"wall", "wall__overriden"}};
    for (const bool ticked : {true, false}) {
        SCOPED_TRACE(ticked);
        State state;
        state.custom_dds = checklist({"wall.dds"}, {ticked});
        std::vector<std::string> bytes;
        for (const Names& names : tables) {
            bytes.push_back(table_of(names));
        }
        MapsFolder maps(state, bytes);
        RecordingHost host;
        OperationReport report;
        std::vector<std::string> opened_for_writing;
        // Opens the real files but notes the path when the mode is not plain binary reading.
        // Comparing the notes with `changed` shows that a file already in line is not opened for
        // writing, and that one needing writes is opened for them once.
        const OpenIbdFile open = [&](const std::string& path, const char* mode) {
            if (std::string(mode) != "rb") {
                opened_for_writing.push_back(path);
            }
            return open_binary_file(path, mode);
        };
        const std::string form = ticked ? "wall__overriden" : "wall";
        std::vector<std::string> changed;
        for (std::size_t k = 0; k < tables.size(); ++k) {
            const std::string& path = state.ibd_files[k];
            const ToggleOutcome outcome = patch_ibd_entry(path, "wall", ticked, host, report, open);
            Names expected = tables[k];
            std::replace_if(
                expected.begin(), expected.end(),
                [](const std::string& name) { return name.starts_with("wall"); }, form);
            EXPECT_EQ(names_in(path), expected) << k;
            // in_form speaks of the table as it stood before the walk, hence the search in
            // tables[k] and not in `expected`, where a record just brought to the form would be
            // found too.
            EXPECT_EQ(outcome.in_form,
                      std::find(tables[k].begin(), tables[k].end(), form) != tables[k].end())
                << k;
            if (expected != tables[k]) {
                changed.push_back(path);
            } else {
                EXPECT_EQ(read_file(path), bytes[k]) << k;
            }
        }
        EXPECT_EQ(opened_for_writing, changed);
        EXPECT_EQ(report.changed_ibds, changed);
        EXPECT_TRUE(report.ok());
    }
}

TEST(TextureToggle, TextureNoIbdNamesChangesNoFile) {
    // "Wall" differs only in letter case; ".dds" has an empty base.
    for (const std::string name : {"Wall.dds", ".dds", "door.dds"}) {
        State state;
        state.custom_dds = checklist({name});
        // An empty base joined with the suffix gives "__overriden", which this table holds: ".dds"
        // would match that record if patch_ibd_entry did not return early for an empty base.
        MapsFolder maps(state, {table_of({"wall", "__overriden", "wall__overriden"})});
        const auto before = contents(state);
        RecordingHost host;
        OperationReport report;
        toggle_texture(state, host, 0, report, OnFileFailure::stop);
        EXPECT_EQ(contents(state), before) << name;
        EXPECT_FALSE(report.files_changed);
    }
}

TEST(TextureToggleHost, AlwaysTheMainBarBetweenBusyOnAndOff) {
    for (const bool visible : {true, false}) {
        State state;
        state.custom_dds = checklist({"a.dds", "b.dds", "c.dds"});
        MapsFolder maps(state, std::vector<std::string>(5, table_of({"a"})));
        RecordingHost host;
        host.visible = visible;
        OperationReport report;
        toggle_texture(state, host, 0, report, OnFileFailure::stop);
        // Five IBDs give five widths from 0 to 313 in steps of 313 / 4 = 78.25: the second is 78,
        // the third 156.5 rounded up to 157. host.visible must make no difference to the calls.
        EXPECT_EQ(host.calls,
                  (Names{"busy 1", "yield", "main 0", "yield", "main 78", "yield", "main 157",
                         "yield", "main 235", "yield", "main 313", "busy 0"}));
    }
    // No IBDs and no entries: entry 0 is out of range and must not be read, yet the busy state is
    // still switched on and off.
    State state;
    RecordingHost host;
    OperationReport report;
    toggle_texture(state, host, 0, report, OnFileFailure::stop);
    EXPECT_EQ(host.calls, (Names{"busy 1", "busy 0"}));
}

// The user sets the tick of "wall.dds" (or of a texture too long for the
// suffix); each IBD is a list of record names, or missing.
struct UserTickCase {
    const char* label;
    std::string texture;
    bool ticked;
    std::vector<std::optional<Names>> ibds;
    bool tick_after;
};

void PrintTo(const UserTickCase& c, std::ostream* os) {
    *os << c.label;
}

class UserTick : public ::testing::TestWithParam<UserTickCase> {};

// With the 11 characters of "__overriden" the suffixed name would be 64 long, which the cases
// below expect to be refused, while the plain name of 53 still fits in a table.
const std::string long_base(53, 'L');

TEST_P(UserTick, StaysOnlyWhereSomeIbdFollowsItOrNoIbdNamesTheTexture) {
    const auto& c = GetParam();
    State state;
    // The entry starts with the opposite tick, so that a call that set nothing would fail wherever
    // the new tick is expected to stay. "roof.dds" shows that an unrelated entry is left alone.
    state.custom_dds = checklist({"roof.dds", c.texture}, {false, !c.ticked});
    std::vector<std::string> tables;
    for (const auto& ibd : c.ibds) {
        // A missing IBD first gets an empty table, so that index k means the same in c.ibds and
        // state.ibd_files; its path is then replaced below by one that does not exist.
        tables.push_back(table_of(ibd.value_or(Names{})));
    }
    MapsFolder maps(state, tables);
    for (std::size_t k = 0; k < c.ibds.size(); ++k) {
        if (!c.ibds[k]) {
            state.ibd_files[k] = maps.missing("gone" + std::to_string(k) + ".ibd");
        }
    }
    RecordingHost host;
    OperationReport report;
    toggle_to_user_tick(state, host, 1, c.ticked, report, OnFileFailure::carry_on);
    EXPECT_EQ(ticks_of(state), (std::vector<bool>{false, c.tick_after}));
    EXPECT_EQ(host.current_entry, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UserTick,
    ::testing::Values(
        UserTickCase{"followed", "wall.dds", true, {Names{"wall"}}, true},
        UserTickCase{"untick followed", "wall.dds", false, {Names{"wall__overriden"}}, false},
        UserTickCase{"one of two ibds follows",
                     "wall.dds",
                     true,
                     {Names{"wall__overriden"}, Names{"wall"}},
                     true},
        UserTickCase{"no ibd names it", "door.dds", true, {Names{"wall"}}, true},
        UserTickCase{"no ibd at all", "wall.dds", true, {}, true},
        // The only IBD holds it suffixed already: nothing to write, and the
        // tick shows what the file holds.
        UserTickCase{
            "already in the asked form", "wall.dds", true, {Names{"wall__overriden"}}, true},
        UserTickCase{"untick already plain", "wall.dds", false, {Names{"wall"}}, false},
        UserTickCase{"too long for the suffix",
                     long_base + ".dds",
                     true,
                     {Names{long_base}, Names{"wall", long_base}},
                     false},
        UserTickCase{"only ibd unreadable", "wall.dds", true, {std::nullopt}, false},
        UserTickCase{"another ibd follows despite an unreadable one",
                     "wall.dds",
                     true,
                     {std::nullopt, Names{"wall"}},
                     true}),
    [](const auto& test) {
        // GoogleTest accepts only letters, digits and underscores in the names of parameterized
        // tests, so the spaces of the label are replaced.
        std::string name = test.param.label;
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    });

// Twins: "Sign.DDS" and "Sign.dds" share the base "Sign"; "sign.dds", between
// them in the list, is another texture. A tick or untick of either twin gives
// both the tick and brings every "Sign" record to its form.
TEST(TextureToggleTwins, EitherTwinSetsBothTicksAndTheIbds) {
    for (const int entry : {0, 2}) {
        for (const bool ticked : {true, false}) {
            SCOPED_TRACE(std::to_string(entry) + (ticked ? " tick" : " untick"));
            State state;
            state.custom_dds = checklist({"Sign.DDS", "sign.dds", "Sign.dds", "wall.dds"},
                                         {!ticked, false, !ticked});
            const std::string sign = ticked ? "Sign" : "Sign__overriden";
            MapsFolder maps(state, {table_of({sign, "sign", "wall"}), table_of({"floor", sign})});
            RecordingHost host;
            OperationReport report;
            toggle_to_user_tick(state, host, entry, ticked, report, OnFileFailure::carry_on);
            EXPECT_EQ(ticks_of(state), (std::vector<bool>{ticked, false, ticked, false}));
            const std::string form = ticked ? "Sign__overriden" : "Sign";
            EXPECT_EQ(names_in(state.ibd_files[0]), (Names{form, "sign", "wall"}));
            EXPECT_EQ(names_in(state.ibd_files[1]), (Names{"floor", form}));
            EXPECT_TRUE(report.ok());
        }
    }
}

TEST(TextureToggleTwins, ATickTakenBackIsTakenBackFromTheTwinsToo) {
    State state;
    state.custom_dds = checklist({"wall.dds", "wall.DDS"});
    MapsFolder maps(state, {table_of({"wall"})});
    // Declared after `maps`, so that the hold is released before `maps` is destroyed. With the
    // only IBD refusing its write nothing is brought, and the tick set through entry 1 must vanish
    // from entry 0 as well.
    const WriteHold hold(state.ibd_files[0]);
    RecordingHost host;
    OperationReport report;
    toggle_to_user_tick(state, host, 1, true, report, OnFileFailure::carry_on);
    EXPECT_FALSE(report.ok());
    EXPECT_EQ(ticks_of(state), (std::vector<bool>{false, false}));
}

TEST(TextureToggleFailure, UnreadableIbdIsReportedAndStopsOnlyWhenAskedTo) {
    for (const OnFileFailure on_failure : {OnFileFailure::carry_on, OnFileFailure::stop}) {
        const bool stop = on_failure == OnFileFailure::stop;
        State state;
        state.custom_dds = checklist({"wall.dds"}, {true});
        MapsFolder maps(state, {table_of({"wall"}), table_of({"wall"})});
        const std::string gone = maps.missing("gone.ibd");
        // The missing IBD stands between two good ones: the first is changed either way, and the
        // third shows whether the pass went on.
        state.ibd_files.insert(state.ibd_files.begin() + 1, gone);
        RecordingHost host;
        OperationReport report;
        toggle_texture(state, host, 0, report, on_failure);
        ASSERT_EQ(report.failures.size(), 1u);
        EXPECT_EQ(report.failures[0].path, gone);
        EXPECT_EQ(names_in(state.ibd_files[0]), (Names{"wall__overriden"}));
        EXPECT_EQ(names_in(state.ibd_files[2]), (Names{stop ? "wall" : "wall__overriden"}));
        EXPECT_EQ(host.calls.back(), "busy 0");
    }
}

TEST(TextureToggleFailure, IbdHeldAgainstWritesFailsOnlyWhereAWriteIsNeeded) {
    State state;
    MapsFolder maps(state, {table_of({"floor", "wall", "roof", "wall"})});
    const std::string path = state.ibd_files[0];
    const std::string before = read_file(path);
    const WriteHold hold(path);
    RecordingHost host;
    OperationReport reading;
    // No record is named "door", so the walk only reads and the hold does not matter. A complete
    // walk of the four records yields five times.
    patch_ibd_entry(path, "door", true, host, reading);
    EXPECT_TRUE(reading.ok());
    EXPECT_EQ(host.yields, 5);

    host.yields = 0;
    OperationReport writing;
    patch_ibd_entry(path, "wall", true, host, writing);
    ASSERT_EQ(writing.failures.size(), 1u);
    EXPECT_EQ(writing.failures[0].path, path);
    EXPECT_FALSE(writing.failures[0].reason.empty());
    EXPECT_FALSE(writing.files_changed);
    EXPECT_EQ(host.yields, 2); // the walk ends at the record it could not write
    EXPECT_EQ(read_file(path), before);
}

// A name's writes reach the file when the walk is done with its block, and
// may fail there: only names whose writes were made count as brought.
TEST(TextureToggleFailure, OnlyWritesThatReachedTheFileBringTheTexture) {
    // "wall" in the walk's first block and in its second, each taking two
    // writes.
    IbdBuilder builder;
    builder.texture("wall");
    // The first "wall" is record 0, so the count starts at 1 and the other "wall" becomes record
    // records_per_block + 70, beyond the first block.
    for (std::size_t k = 1; k < records_per_block + 70; ++k) {
        builder.other("floor");
    }
    const std::string bytes = builder.texture("wall").end().bytes();
    struct Case {
        std::size_t writes_taken;
        bool suffixed;
    };
    // Two writes complete one name. After 0 or 1 the first name is incomplete and nothing counts;
    // 2 complete the first block's name and the second block fails; 4 complete both. So `suffixed`
    // and files_changed turn true at 2, while the report is free of failures only at 4.
    for (const Case c : {Case{0, false}, Case{1, false}, Case{2, true}, Case{4, true}}) {
        SCOPED_TRACE(c.writes_taken);
        VirtualIbd ibd(bytes);
        ibd.fail_writes_after(c.writes_taken);
        RecordingHost host;
        OperationReport report;
        const ToggleOutcome outcome =
            patch_ibd_entry("map.ibd", "wall", true, host, report, ibd.opener());
        EXPECT_TRUE(outcome.named);
        EXPECT_EQ(outcome.suffixed, c.suffixed);
        EXPECT_FALSE(outcome.made_plain);
        EXPECT_EQ(report.ok(), c.writes_taken == 4);
        EXPECT_EQ(report.files_changed, c.writes_taken >= 2);
    }
}

} // namespace
} // namespace varnwick
