/*
 * Checks the flip of a texture's records between the plain and the suffixed name, from one IBD up
 * to the user's tick in the checklist. Most tests fill a State with a checklist and IBD files, run
 * the toggle, then compare the files, the report and the calls the host recorded. MapsFolder has
 * to be built before state.ibd_files is indexed or altered, because the tests find their paths
 * there. The last test puts a VirtualIbd in place of a real file, so that writes can fail from a
 * chosen count on.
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

// Reads whole files in the order of state.ibd_files, so two results compare equal only if every
// byte of every file is the same.
std::vector<std::string> contents(const State& state) {
    std::vector<std::string> out;
    for (const auto& path : state.ibd_files) {
        out.push_back(read_file(path));
    }
    return out;
}

TEST(TextureToggle, FlipsEveryRecordOfTheTextureInEveryIbdAndBackAgain) {
    State state;
    state.custom_dds = checklist({"roof.dds", "wall.DDS"}, {false, true});
    // The three IBDs cover a name met twice, a name already suffixed, and "Wall", which must not
    // match since names are compared with their letter case.
    MapsFolder maps(state, {table_of({"wall", "floor", "wall"}), table_of({"wall__overriden"}),
                            table_of({"floor", "Wall"})});
    const auto before = contents(state);
    RecordingHost host;
    OperationReport report;
    toggle_texture(state, host, 1, report, OnFileFailure::carry_on);
    EXPECT_EQ(names_in(state.ibd_files[0]), (Names{"wall__overriden", "floor", "wall__overriden"}));
    // Each record flips by its own form, not by the tick, so this suffixed one turns plain while
    // those in the first IBD gain the suffix.
    EXPECT_EQ(names_in(state.ibd_files[1]), (Names{"wall"}));
    EXPECT_EQ(read_file(state.ibd_files[2]), before[2]);
    EXPECT_TRUE(report.files_changed);
    EXPECT_TRUE(report.ok());
    EXPECT_EQ(ticks_of(state), (std::vector<bool>{false, true})); // the checklist keeps the tick

    toggle_texture(state, host, 1, report, OnFileFailure::carry_on);
    // A second flip has to restore the bytes exactly, not just the names.
    EXPECT_EQ(contents(state), before);
}

TEST(TextureToggle, EitherOfTwoEqualEntriesFlipsTheIbds) {
    for (const int entry : {0, 1}) {
        State state;
        // The entry serves only to find the base name, so the opposite ticks of the two equal
        // entries must make no difference.
        state.custom_dds = checklist({"wall.dds", "wall.dds"}, {true, false});
        MapsFolder maps(state, {table_of({"wall", "wall__overriden"})});
        RecordingHost host;
        OperationReport report;
        toggle_texture(state, host, entry, report, OnFileFailure::stop);
        EXPECT_EQ(names_in(state.ibd_files[0]), (Names{"wall__overriden", "wall"}));
    }
}

TEST(TextureToggle, TextureNoIbdNamesChangesNoFile) {
    // "Wall" differs only in letter case; ".dds" has an empty base.
    for (const std::string name : {"Wall.dds", ".dds", "door.dds"}) {
        State state;
        state.custom_dds = checklist({name});
        // "__overriden" is what an empty base plus the suffix would give. It stays as it is
        // because patch_ibd_entry returns before the walk when the base is empty.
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
        // Five files make the expected widths climb by quarters of 313, rounded: 78.25 gives 78,
        // 156.5 gives 157 and 234.75 gives 235. The first file therefore shows 0 and the last 313.
        MapsFolder maps(state, std::vector<std::string>(5, table_of({"a"})));
        RecordingHost host;
        host.visible = visible;
        OperationReport report;
        toggle_texture(state, host, 0, report, OnFileFailure::stop);
        EXPECT_EQ(host.calls,
                  (Names{"busy 1", "yield", "main 0", "yield", "main 78", "yield", "main 157",
                         "yield", "main 235", "yield", "main 313", "busy 0"}));
    }
    // With an empty checklist entry 0 is out of range, which toggle_texture turns into an empty
    // base. Without IBDs no bar moves, yet busy is still switched on and off as a pair.
    State state;
    RecordingHost host;
    OperationReport report;
    toggle_texture(state, host, 0, report, OnFileFailure::stop);
    EXPECT_EQ(host.calls, (Names{"busy 1", "busy 0"}));
}

// The user sets the tick of "wall.dds" (or of a texture too long for the
// suffix); each IBD is a list of record names, or missing.
struct UserTickCase {
    // Also becomes part of the test's name, so labels must be unique and hold nothing but letters,
    // digits and spaces.
    const char* label;
    std::string texture;
    bool ticked;
    std::vector<std::optional<Names>> ibds;
    // Differs from `ticked` where the tick is expected to be taken back.
    bool tick_after;
};

// GoogleTest finds this by argument-dependent lookup and prints the label for a case instead of
// its raw bytes.
void PrintTo(const UserTickCase& c, std::ostream* os) {
    *os << c.label;
}

class UserTick : public ::testing::TestWithParam<UserTickCase> {};

// 53 characters and the 11 of the suffix make 64, a length the case below expects to be refused
// although the plain name fits a record.
const std::string long_base(53, 'L');

TEST_P(UserTick, StaysOnlyWhereSomeIbdFollowsItOrNoIbdNamesTheTexture) {
    const auto& c = GetParam();
    State state;
    // The entry starts with the opposite tick, so a tick found afterwards as the user set it was
    // really set by the call.
    state.custom_dds = checklist({"roof.dds", c.texture}, {false, !c.ticked});
    std::vector<std::string> tables;
    for (const auto& ibd : c.ibds) {
        // A missing IBD gets an empty table for now, which keeps the indexes of state.ibd_files in
        // step with those of c.ibds.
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
    // carry_on matters for the case whose first IBD is unreadable: with stop, the second one,
    // which follows the tick, would never be reached.
    toggle_to_user_tick(state, host, 1, c.ticked, report, OnFileFailure::carry_on);
    // The tick is taken back when nothing was brought to it and either a record named the texture
    // or a file failed. "door.dds" meets neither condition and keeps its tick; a lone unreadable
    // IBD meets the second and loses it.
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
        // The only IBD held it suffixed: it flips to plain, as the tick now shows.
        UserTickCase{
            "the flip goes the other way", "wall.dds", true, {Names{"wall__overriden"}}, false},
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
        std::string name = test.param.label;
        // GoogleTest accepts no spaces in the names of parameterized tests.
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    });

TEST(TextureToggleFailure, UnreadableIbdIsReportedAndStopsOnlyWhenAskedTo) {
    for (const OnFileFailure on_failure : {OnFileFailure::carry_on, OnFileFailure::stop}) {
        const bool stop = on_failure == OnFileFailure::stop;
        State state;
        state.custom_dds = checklist({"wall.dds"});
        MapsFolder maps(state, {table_of({"wall"}), table_of({"wall"})});
        const std::string gone = maps.missing("gone.ibd");
        // The missing file goes between the two good ones, so index 0 shows what happens before
        // the failure and index 2 what happens after it.
        state.ibd_files.insert(state.ibd_files.begin() + 1, gone);
        RecordingHost host;
        OperationReport report;
        toggle_texture(state, host, 0, report, on_failure);
        ASSERT_EQ(report.failures.size(), 1u);
        EXPECT_EQ(report.failures[0].path, gone);
        EXPECT_EQ(names_in(state.ibd_files[0]), (Names{"wall__overriden"}));
        EXPECT_EQ(names_in(state.ibd_files[2]), (Names{stop ? "wall" : "wall__overriden"}));
        // Busy must be switched off even when the failure ends the run early.
        EXPECT_EQ(host.calls.back(), "busy 0");
    }
}

TEST(TextureToggleFailure, IbdHeldAgainstWritesFailsOnlyWhereAWriteIsNeeded) {
    State state;
    MapsFolder maps(state, {table_of({"floor", "wall", "roof", "wall"})});
    const std::string path = state.ibd_files[0];
    const std::string before = read_file(path);
    // Declared after `maps` and so destroyed before it: outside Windows the destructor changes the
    // file's permissions again and needs the file to be there.
    const WriteHold hold(path);
    RecordingHost host;
    OperationReport reading;
    // No record is named "door", so the walk reads to the end without a write and the hold goes
    // unnoticed.
    patch_ibd_entry(path, "door", host, reading);
    EXPECT_TRUE(reading.ok());
    EXPECT_EQ(host.yields, 5);

    host.yields = 0;
    // A new report, so that the failure counted below can come only from this second walk.
    OperationReport writing;
    patch_ibd_entry(path, "wall", host, writing);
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
    // Adds records_per_block + 69 others. With the first "wall" before them, the second one lands
    // at index records_per_block + 70, counted from zero, which is past the first block.
    for (std::size_t k = 1; k < records_per_block + 70; ++k) {
        builder.other("floor");
    }
    const std::string bytes = builder.texture("wall").end().bytes();
    struct Case {
        std::size_t writes_taken;
        bool suffixed;
    };
    // With 0 or 1 writes taken not even the first name is complete; 2 complete the first and fail
    // the second; 4 complete both.
    for (const Case c : {Case{0, false}, Case{1, false}, Case{2, true}, Case{4, true}}) {
        SCOPED_TRACE(c.writes_taken);
        // Built anew for each case, because the limit counts all writes noted by one VirtualIbd.
        VirtualIbd ibd(bytes);
        ibd.fail_writes_after(c.writes_taken);
        RecordingHost host;
        OperationReport report;
        const ToggleOutcome outcome =
            patch_ibd_entry("map.ibd", "wall", host, report, ibd.opener());
        // `named` is set when the record is visited, before its block is written, so it holds even
        // if every write fails.
        EXPECT_TRUE(outcome.named);
        EXPECT_EQ(outcome.suffixed, c.suffixed);
        EXPECT_FALSE(outcome.made_plain);
        EXPECT_EQ(report.ok(), c.writes_taken == 4);
        // A single write is half a name and does not count as a change; from two on the file holds
        // a new name, even if the report also has a failure.
        EXPECT_EQ(report.files_changed, c.writes_taken >= 2);
    }
}

} // namespace
} // namespace varnwick
