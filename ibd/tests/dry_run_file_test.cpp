#include "ibd/dry_run_file.h"

#include "ibd/ibd_sync.h"
#include "ibd/tests/maps_folder.h"
#include "tests/support/recording_host.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace varnwick {
namespace {

using namespace testing;
using Names = std::vector<std::string>;

struct SyncOutcome {
    OperationReport report;
    std::vector<std::string> bytes; // of each IBD afterwards
};

SyncOutcome sync_all(State& state, const OpenIbdFile& open) {
    const WriteIndex writes(state.custom_dds);
    RecordingHost host;
    SyncOutcome outcome;
    for (const auto& path : state.ibd_files) {
        sync_ibd_with_ticks(path, writes, host, outcome.report, open);
        outcome.bytes.push_back(read_file(path));
    }
    return outcome;
}

// The same maps synced for real and through the dry run's opener: the dry run
// leaves every byte, and reports the same files and the same name fields.
TEST(DryRunFile, CountsEveryWriteOfTheRealRunAndMakesNone) {
    const std::vector<std::string> tables = {
        table_of({"wall", "roof__overriden", "floor", "wall"}), table_of({"floor", "sky"}),
        table_of({"roof__overriden", "roof__overriden", "wall__overriden"})};
    State real;
    real.custom_dds = checklist({"roof.dds", "wall.dds"}, {false, true});
    MapsFolder real_maps(real, tables);
    State dry;
    dry.custom_dds = real.custom_dds;
    MapsFolder dry_maps(dry, tables);

    DryRunFiles files;
    const SyncOutcome dry_run = sync_all(dry, files.opener());
    const SyncOutcome real_run = sync_all(real, open_binary_file);
    EXPECT_EQ(dry_run.bytes, tables);
    EXPECT_NE(real_run.bytes, tables);
    EXPECT_TRUE(dry_run.report.ok());
    EXPECT_EQ(dry_run.report.names_written_in, (std::vector<std::size_t>{3, 2}));
    EXPECT_EQ(dry_run.report.names_written_in, real_run.report.names_written_in);
    ASSERT_EQ(dry_run.report.changed_ibds.size(), 2u);
    EXPECT_EQ(dry_run.report.changed_ibds[0], dry.ibd_files[0]);
    EXPECT_EQ(dry_run.report.changed_ibds[1], dry.ibd_files[2]);
}

// A second pass of one run (a second block of the preset's name) reads what
// the first pass would have written: it counts what the real run's second
// pass counts, here nothing for the textures already turned on, and the
// writes of its own for a tick changed between the passes.
TEST(DryRunFile, ALaterPassSeesTheWritesOfTheEarlierOnes) {
    const std::vector<std::string> tables = {table_of({"wall", "roof", "wall"}),
                                             table_of({"roof__overriden", "sky"})};
    State real;
    real.custom_dds = checklist({"roof.dds", "wall.dds"}, {true, true});
    MapsFolder real_maps(real, tables);
    State dry;
    dry.custom_dds = real.custom_dds;
    MapsFolder dry_maps(dry, tables);

    DryRunFiles files;
    const SyncOutcome dry_first = sync_all(dry, files.opener());
    const SyncOutcome real_first = sync_all(real, open_binary_file);
    EXPECT_EQ(dry_first.report.names_written_in, real_first.report.names_written_in);
    const SyncOutcome dry_again = sync_all(dry, files.opener());
    const SyncOutcome real_again = sync_all(real, open_binary_file);
    EXPECT_TRUE(real_again.report.changed_ibds.empty());
    EXPECT_EQ(dry_again.report.changed_ibds, real_again.report.changed_ibds);
    for (State* state : {&real, &dry}) {
        state->custom_dds[0].ticked = false; // roof off again
    }
    const SyncOutcome dry_off = sync_all(dry, files.opener());
    const SyncOutcome real_off = sync_all(real, open_binary_file);
    EXPECT_EQ(dry_off.report.names_written_in, (std::vector<std::size_t>{1, 1}));
    EXPECT_EQ(dry_off.report.names_written_in, real_off.report.names_written_in);
    for (std::size_t k = 0; k < tables.size(); ++k) {
        EXPECT_EQ(read_file(dry.ibd_files[k]), tables[k]) << k;
    }
}

// A file the real run may not write fails the dry run with the same reason,
// also one that only needs writes, and a file that needs none does not.
TEST(DryRunFile, RefusesWhatTheRealRunWouldRefuse) {
    namespace fs = std::filesystem;
    State state;
    state.custom_dds = checklist({"wall.dds"}, {true});
    MapsFolder maps(state, {table_of({"wall"}), table_of({"wall__overriden"})});
    for (const auto& path : state.ibd_files) {
        fs::permissions(path,
                        fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                        fs::perm_options::remove);
    }
    DryRunFiles files;
    const SyncOutcome dry_run = sync_all(state, files.opener());
    const SyncOutcome real_run = sync_all(state, open_binary_file);
    ASSERT_EQ(dry_run.report.failures.size(), 1u);
    EXPECT_EQ(dry_run.report.failures[0].path, state.ibd_files[0]);
    EXPECT_EQ(dry_run.report.failures[0].reason, read_only_reason);
    ASSERT_EQ(real_run.report.failures.size(), 1u);
    EXPECT_EQ(real_run.report.failures[0].reason, dry_run.report.failures[0].reason);
    const auto missing =
        files.open((fs::path(state.ibd_files[0]).parent_path() / "missing.ibd").string(), "r+b");
    EXPECT_FALSE(missing->is_open());
    EXPECT_EQ(missing->reason(), "No such file or directory");
}

} // namespace
} // namespace varnwick
