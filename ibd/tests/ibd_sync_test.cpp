/*
 * Runs sync_ibd_with_ticks on small IBD tables and checks the record names it leaves, the report
 * it fills and the marks it sets in the WriteIndex. A State gets its checklist of textures and
 * ticks first, then a MapsFolder provides the tables, whose first path the tests read from
 * state.ibd_files. The WriteIndex is built from that same checklist and handed to the sync, which
 * both looks names up through it and leaves its marks there. Further tests cover a repeated call,
 * a name too long for the suffix and a file that does not exist.
 */
#include "ibd/ibd_sync.h"

#include "ibd/tests/maps_folder.h"
#include "tests/support/recording_host.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

namespace varnwick {
namespace {

using namespace testing;
using Names = std::vector<std::string>;

// ticks[i] belongs to custom[i], and after[i] is the name expected for records[i], so each pair
// needs equal lengths. custom holds file names with .dds, while records and after hold names as a
// table carries them, without it.
struct SyncCase {
    const char* label;
    Names custom;
    std::vector<bool> ticks;
    Names records;
    Names after;
};

// GoogleTest finds this by argument type, so it has to stay in the namespace of SyncCase; without
// it a failure would not show the label.
void PrintTo(const SyncCase& c, std::ostream* os) {
    *os << c.label;
}

class IbdSync : public ::testing::TestWithParam<SyncCase> {};

TEST_P(IbdSync, FirstMatchingEntryWhoseTickDisagreesWrites) {
    const SyncCase& c = GetParam();
    State state;
    state.custom_dds = checklist(c.custom, c.ticks);
    MapsFolder maps(state, {table_of(c.records)});
    const WriteIndex writes(state.custom_dds);
    RecordingHost host;
    OperationReport report;
    sync_ibd_with_ticks(state.ibd_files[0], writes, host, report);
    EXPECT_EQ(names_in(state.ibd_files[0]), c.after);
    EXPECT_EQ(report.files_changed, c.after != c.records);
    EXPECT_TRUE(report.ok());
    // The sync takes its direction from the ticks, so they must come out of it as they went in.
    EXPECT_EQ(ticks_of(state), c.ticks);
    // The index marks exactly the textures whose records changed, by the
    // form they took.
    std::set<std::pair<std::string, bool>> changed;
    // A set, because several records may share one texture: in the first case both wall records
    // give the single pair {wall, true}, and roof gives {roof, false}.
    for (std::size_t i = 0; i < c.records.size(); ++i) {
        if (c.after[i] == c.records[i] + "__overriden") {
            changed.insert({c.records[i], true});
        } else if (c.records[i] == c.after[i] + "__overriden") {
            changed.insert({c.after[i], false});
        }
    }
    std::set<std::pair<std::string, bool>> marked;
    writes.for_each_written([&](std::string_view base, bool suffixed) {
        marked.insert({std::string(base), suffixed});
    });
    EXPECT_EQ(marked, changed);
}

// For a record, entries are tried in checklist order, and one writes only if the record has its
// plain or suffixed form and the tick asks for the other. With wall ticked and then wall unticked,
// "wall" is changed by the first entry and "wall__overriden" by the second. In the last case glass
// is unticked and the record is its suffixed form, so it becomes "glass" before the second entry,
// whose plain form is that same name, gets its turn. Names match by exact case and whole length,
// so "Roof" never touches "roof".
INSTANTIATE_TEST_SUITE_P(
    Checklists, IbdSync,
    ::testing::Values(SyncCase{"records follow the ticks",
                               {"roof.dds", "wall.dds"},
                               {false, true},
                               {"wall", "roof__overriden", "floor", "wall"},
                               {"wall__overriden", "roof", "floor", "wall__overriden"}},
                      SyncCase{"records that agree are left alone",
                               {"roof.dds", "wall.dds"},
                               {false, true},
                               {"roof", "wall__overriden"},
                               {"roof", "wall__overriden"}},
                      SyncCase{"names of no entry are never written",
                               {"wall.dds", "Roof.dds"},
                               {true, true},
                               {"floor__overriden", "roof", "Wall", "wall__overriden_old"},
                               {"floor__overriden", "roof", "Wall", "wall__overriden_old"}},
                      SyncCase{"two equal entries with different ticks flip each record",
                               {"wall.dds", "wall.dds"},
                               {true, false},
                               {"wall", "wall__overriden"},
                               {"wall__overriden", "wall"}},
                      SyncCase{"an agreeing entry does not end the search",
                               {"wall.dds", "wall.dds"},
                               {false, true},
                               {"wall", "wall__overriden"},
                               {"wall__overriden", "wall"}},
                      SyncCase{"the suffixed form of the earlier entry comes first",
                               {"glass.dds", "glass__overriden.dds"},
                               {false, true},
                               {"glass__overriden"},
                               {"glass"}}));

TEST(IbdSyncRepeat, SecondCallWithUnchangedTicksWritesNothing) {
    State state;
    state.custom_dds = checklist({"roof.dds", "wall.dds"}, {false, true});
    MapsFolder maps(state, {table_of({"wall", "roof__overriden"})});
    const WriteIndex writes(state.custom_dds);
    RecordingHost host;
    OperationReport first;
    sync_ibd_with_ticks(state.ibd_files[0], writes, host, first);
    const std::string after_first = read_file(state.ibd_files[0]);
    // A report of its own, since files_changed in the first one is already set.
    OperationReport second;
    sync_ibd_with_ticks(state.ibd_files[0], writes, host, second);
    EXPECT_TRUE(first.files_changed);
    EXPECT_FALSE(second.files_changed);
    EXPECT_EQ(read_file(state.ibd_files[0]), after_first);
}

TEST(IbdSyncRefusal, TickedTextureWithALongBaseIsReportedAndLeftPlain) {
    // 53 bytes, 11 of suffix and the ending zero make 65, one more than the name field's 64.
    const std::string base(53, 'b');
    State state;
    state.custom_dds = checklist({base + ".dds", "wall.dds"}, {true, true});
    MapsFolder maps(state, {table_of({base, "wall", base})});
    const WriteIndex writes(state.custom_dds);
    RecordingHost host;
    OperationReport report;
    sync_ibd_with_ticks(state.ibd_files[0], writes, host, report);
    EXPECT_EQ(names_in(state.ibd_files[0]), (Names{base, "wall__overriden", base}));
    // Two records carry the long name, but it is listed once; the wall record between them is
    // still written.
    EXPECT_EQ(report.refused_names, Names{base});
}

TEST(IbdSyncFailure, MissingIbdIsReported) {
    State state;
    state.custom_dds = checklist({"wall.dds"}, {true});
    MapsFolder maps(state, {});
    const WriteIndex writes(state.custom_dds);
    RecordingHost host;
    OperationReport report;
    sync_ibd_with_ticks(maps.missing("gone.ibd"), writes, host, report);
    ASSERT_EQ(report.failures.size(), 1u);
    EXPECT_EQ(report.failures[0].path, maps.missing("gone.ibd"));
    EXPECT_FALSE(report.failures[0].reason.empty());
}

} // namespace
} // namespace varnwick
