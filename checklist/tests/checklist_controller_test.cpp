#include "checklist/checklist_controller.h"

#include "ibd/tests/maps_folder.h"
#include "presets/preset_run.h"
#include "tests/support/recording_host.h"
#include "tests/support/scripted_lock.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace varnwick {
namespace {

using namespace testing;
using Names = std::vector<std::string>;

// Stamps made from what each file holds: any change of its bytes, by this
// run or by "another program" (the test writing the file itself), shows, as
// a change time does on disk.
class ContentStamper final : public FileStamper {
public:
    int looks = 0;
    // What happens meanwhile at each look (another program at work).
    std::function<void()> at_look;
    std::vector<FileStamp> stamp(const std::vector<std::string>& files) override {
        ++looks;
        if (at_look) {
            at_look();
        }
        std::vector<FileStamp> stamps;
        for (const auto& file : files) {
            FileStamp stamp;
            if (std::filesystem::exists(file)) {
                const std::string bytes = read_file(file);
                stamp.found = true;
                stamp.size = bytes.size();
                stamp.changed = static_cast<std::int64_t>(std::hash<std::string>{}(bytes));
            }
            stamps.push_back(stamp);
        }
        return stamps;
    }
};

// Another program's run: the file written anew with these records.
void rewrite(const std::string& path, const Names& names) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << table_of(names);
}

// A checklist of rock, wall and its twin in another folder, over two IBDs
// that agree: wall suffixed, rock plain.
struct Install {
    State state;
    MapsFolder maps{state, {table_of({"rock", "wall__overriden"}), table_of({"wall__overriden"})}};
    Names listed = state.ibd_files; // what the lister gives; a test may add to it
    RecordingHost host;
    ClockedWaiting waiting;
    ScriptedLock lock;
    ContentStamper stamper;
    ChecklistController controller{state, host, waiting, lock, [this] { return listed; }, stamper};

    Install() {
        state.custom_dds = {{"rock.dds", false, "\\Content\\DX2\\Bitmaps"},
                            {"wall.dds", false, "\\Content\\DX2\\Bitmaps"},
                            {"wall.dds", false, "\\System\\Data"}};
        state.ibd_files.clear(); // the controller lists them itself
    }
    std::string ticks() const {
        std::string out;
        for (const auto& entry : state.custom_dds) {
            out += entry.ticked ? '1' : '0';
        }
        return out;
    }
    Names names(std::size_t ibd) const { return names_in(listed[ibd]); }
};

TEST(ChecklistController, ScanReadsTheTicksAndALookWithoutChangesReadsNoTable) {
    Install install;
    const ChecklistOutcome scan = install.controller.scan();
    EXPECT_TRUE(scan.lock_taken);
    EXPECT_FALSE(scan.rescanned);
    EXPECT_EQ(install.ticks(), "011");
    EXPECT_EQ(scan.ticks_changed, (std::vector<std::size_t>{1, 2}));
    EXPECT_EQ(install.state.ibd_files, install.listed);
    EXPECT_TRUE(install.controller.scanned());

    // A tick that no file holds stays when nothing changed: no table was read.
    install.state.custom_dds[0].ticked = true;
    const ChecklistOutcome look = install.controller.look();
    EXPECT_FALSE(look.rescanned);
    EXPECT_TRUE(look.ticks_changed.empty());
    EXPECT_EQ(install.ticks(), "111");
}

// Another run turned wall off in one IBD and rock on in the other; a look
// reads every tick anew, unticks what no IBD names suffixed any more, and
// leaves the current entry where it was.
TEST(ChecklistController, ALookAfterAnotherRunShowsTheFilesState) {
    Install install;
    install.controller.scan();
    rewrite(install.listed[0], {"rock__overriden", "wall"});
    rewrite(install.listed[1], {"wall"});
    install.host.calls.clear();
    const ChecklistOutcome look = install.controller.look();
    EXPECT_TRUE(look.rescanned);
    EXPECT_TRUE(look.rescan_report.ok());
    EXPECT_EQ(install.ticks(), "100");
    EXPECT_EQ(look.ticks_changed, (std::vector<std::size_t>{0, 1, 2}));
    for (const auto& call : install.host.calls) {
        EXPECT_NE(call.rfind("current", 0), 0u) << call;
    }
    EXPECT_EQ(install.host.calls.front(), "busy 1");
}

// The user clicks wall's box, which showed a tick that another run has taken
// away meanwhile: the click does what the files call for, so wall is turned
// on, and the boxes show it. With and without the flip shown ahead.
TEST(ChecklistController, AClickOnAStaleTickFlipsWhatTheFilesHold) {
    for (const bool shown_ahead : {true, false}) {
        SCOPED_TRACE(shown_ahead);
        Install install;
        install.controller.scan(); // wall ticked
        rewrite(install.listed[0], {"rock", "wall"});
        rewrite(install.listed[1], {"wall"});
        if (shown_ahead) {
            EXPECT_EQ(install.controller.tick_ahead(1), (std::vector<std::size_t>{2}));
            EXPECT_EQ(install.ticks(), "000");
        }
        const ChecklistOutcome toggle = install.controller.toggle(1);
        EXPECT_TRUE(toggle.rescanned);
        EXPECT_EQ(install.ticks(), "011");
        EXPECT_EQ(install.names(0), (Names{"rock", "wall__overriden"}));
        EXPECT_EQ(install.names(1), (Names{"wall__overriden"}));
        EXPECT_EQ(install.host.current_entry, 1);
    }
}

// Without another run, the flip shown ahead is the one made; the next look
// finds the files as this run left them.
TEST(ChecklistController, AFlipShownAheadIsMadeWhenTheFilesDidNotChange) {
    Install install;
    install.controller.scan();
    install.controller.tick_ahead(2);
    const ChecklistOutcome toggle = install.controller.toggle(2);
    EXPECT_FALSE(toggle.rescanned);
    EXPECT_TRUE(toggle.report.files_changed);
    EXPECT_EQ(install.ticks(), "000");
    EXPECT_EQ(install.names(0), (Names{"rock", "wall"}));
    EXPECT_EQ(install.names(1), (Names{"wall"}));
    EXPECT_FALSE(install.controller.look().rescanned);

    install.controller.toggle(0);
    EXPECT_EQ(install.ticks(), "100");
    EXPECT_EQ(install.names(0), (Names{"rock__overriden", "wall"}));
    EXPECT_FALSE(install.controller.look().rescanned);
}

// Another run holds the lock past the bound: no file is read or written, the
// flip shown ahead is taken back, the busy state that the wait showed ends.
TEST(ChecklistController, ARefusedLockTouchesNoFileAndTakesBackTheFlipShownAhead) {
    Install install;
    install.controller.scan();
    const Names before0 = install.names(0);
    rewrite(install.listed[1], {"wall"});
    install.lock.held_for_tries = -1;
    install.controller.tick_ahead(1);
    install.host.calls.clear();
    const ChecklistOutcome toggle = install.controller.toggle(1);
    EXPECT_FALSE(toggle.lock_taken);
    EXPECT_EQ(toggle.lock_file, install.listed[0]);
    EXPECT_EQ(toggle.lock_bound, lock_wait_bound_from_environment());
    EXPECT_FALSE(toggle.rescanned);
    EXPECT_EQ(install.ticks(), "011");
    EXPECT_EQ(toggle.ticks_changed, (std::vector<std::size_t>{1, 2}));
    EXPECT_EQ(install.names(0), before0);
    EXPECT_EQ(install.names(1), (Names{"wall"}));
    EXPECT_EQ(install.host.calls, (Names{"busy 0"}));
    EXPECT_EQ(install.waiting.shown,
              (Names{"wait on " + std::to_string(toggle.lock_bound.count()), "wait off"}));

    // Once the lock is free the changed file is seen.
    install.lock.held_for_tries = 0;
    const ChecklistOutcome look = install.controller.look();
    EXPECT_TRUE(look.rescanned);
    EXPECT_EQ(install.ticks(), "011"); // the first IBD still names wall suffixed
}

// A preset is decided on the files' ticks: rock was turned on by another
// run, so removing the preset of wall leaves rock on.
TEST(ChecklistController, APresetRunsOnTheFilesTicks) {
    Install install;
    install.state.preset_lines = {"walls{", "wall.dds", "}"};
    install.controller.scan();
    rewrite(install.listed[0], {"rock__overriden", "wall__overriden"});
    const ChecklistOutcome run = install.controller.run_preset("walls", remove_preset);
    EXPECT_TRUE(run.rescanned);
    EXPECT_EQ(install.ticks(), "100");
    EXPECT_EQ(run.ticks_changed, (std::vector<std::size_t>{0, 1, 2}));
    EXPECT_EQ(install.names(0), (Names{"rock__overriden", "wall"}));
    EXPECT_EQ(install.names(1), (Names{"wall"}));
    EXPECT_FALSE(install.controller.look().rescanned);
}

// The second IBD replaced by a new file after the operation took the lock,
// and another run holds the new one: the toggle writes the first IBD, which
// it holds, and not a byte of the second, which it reports.
TEST(ChecklistController, AFileThatAnotherRunHoldsIsNotWritten) {
    Install install;
    install.controller.scan();
    const std::string replaced = install.listed[1];
    install.stamper.at_look = [&] {
        install.lock.file_of[replaced] = replaced + " (new)";
        install.lock.held_by_other.insert(replaced + " (new)");
    };
    const std::string before = read_file(replaced);
    const ChecklistOutcome toggle = install.controller.toggle(1);
    ASSERT_EQ(toggle.report.failures.size(), 1u);
    EXPECT_EQ(toggle.report.failures[0].path, replaced);
    EXPECT_EQ(toggle.report.failures[0].reason, held_by_another_run_reason);
    EXPECT_EQ(install.names(0), (Names{"rock", "wall"}));
    EXPECT_EQ(read_file(replaced), before);
}

// The IBDs are listed anew for each operation: one that came since is seen,
// scanned and written.
TEST(ChecklistController, AnIbdThatCameSinceIsScannedAndWritten) {
    Install install;
    install.controller.scan();
    TempDir more;
    install.listed.push_back(more.write("new.ibd", table_of({"rock__overriden"})).string());
    const ChecklistOutcome toggle = install.controller.toggle(0);
    EXPECT_TRUE(toggle.rescanned);
    EXPECT_EQ(install.state.ibd_files, install.listed);
    // rock was on in the new IBD, so the click turns it off everywhere.
    EXPECT_EQ(install.ticks(), "011");
    EXPECT_EQ(install.names(2), (Names{"rock"}));
}

// An IBD that is gone changes the fingerprint too; the scan reports it.
TEST(ChecklistController, AnIbdThatWentIsNoticed) {
    Install install;
    install.controller.scan();
    std::filesystem::remove(install.listed[1]);
    const ChecklistOutcome look = install.controller.look();
    EXPECT_TRUE(look.rescanned);
    EXPECT_EQ(look.rescan_report.failures.size(), 1u);
    EXPECT_EQ(install.ticks(), "011"); // the first IBD still names wall suffixed
}

// The front end's listing found the Maps folder unreadable: no operation runs
// on an empty list, which would take every tick away.
TEST(ChecklistController, AnUnreadMapsFolderStopsTheOperationAndKeepsTheTicks) {
    Install install;
    std::vector<FolderFailure> unread;
    ChecklistController controller(
        install.state, install.host, install.waiting, install.lock,
        [&] { return unread.empty() ? install.listed : Names{}; }, install.stamper,
        [&] { return unread; });
    controller.scan();
    EXPECT_EQ(install.ticks(), "011");
    unread = {{"C:\\Game\\Content\\DX2\\Maps", "Access is denied."}};
    controller.tick_ahead(0);
    const ChecklistOutcome toggle = controller.toggle(0);
    EXPECT_TRUE(toggle.lock_taken);
    EXPECT_EQ(toggle.unread_folders, unread);
    EXPECT_FALSE(toggle.rescanned);
    EXPECT_EQ(install.ticks(), "011");
    EXPECT_EQ(toggle.ticks_changed, (std::vector<std::size_t>{0}));
    EXPECT_EQ(install.names(0), (Names{"rock", "wall__overriden"}));
    EXPECT_TRUE(install.lock.holding.empty());

    unread.clear();
    const ChecklistOutcome look = controller.look();
    EXPECT_TRUE(look.unread_folders.empty());
    EXPECT_FALSE(look.rescanned);
}

TEST(ChecklistController, ALookBeforeAnyScanScans) {
    Install install;
    EXPECT_FALSE(install.controller.scanned());
    const ChecklistOutcome look = install.controller.look();
    EXPECT_TRUE(look.rescanned);
    EXPECT_EQ(install.ticks(), "011");
    EXPECT_TRUE(install.controller.scanned());
}

} // namespace
} // namespace varnwick
