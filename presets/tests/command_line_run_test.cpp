/*
 * Checks the command-line run from its argument text to the names left in the IBDs, where the
 * ending __overriden marks a texture that is turned on. Tests fill a PresetInstall with textures,
 * preset lines and IBDs, pass it to scan_commandlinE with a FakeCommandLineHost, and then compare
 * the exit code, the names in the IBDs or what the host noted. The host answers at once in place
 * of windows and boxes, and its log shows the order of scan, presets, boxes and lock. A run
 * changes both the state and the IBDs, so the loops over cases build a new install for each case.
 */
#include "presets/command_line_run.h"

#include "ibd/tests/write_hold.h"
#include "presets/messages.h"
#include "presets/tests/preset_install.h"
#include "tests/support/latin1_lower.h"
#include "tests/support/recording_host.h"
#include "tests/support/scripted_lock.h"

#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <set>
#include <string>

namespace varnwick {
namespace {

using testing::Names;
using testing::PresetInstall;

// The window of the command-line mode: the main window hidden, the operations'
// calls recorded, and the progress window and each box noted in the same log.
class FakeCommandLineHost final : public CommandLineHost {
public:
    // Its calls list is the common log. The progress window and the boxes are added to it
    // directly, so they stand in order with the busy, yield and width entries.
    testing::RecordingHost recorded;
    struct Box {
        MessageText message;
        MessageIcon icon;
    };
    // Kept in the order raised, with text and icon, since the common log holds only a box's title.
    std::vector<Box> boxes;

    // What the run told at its end, and of each preset, beside its boxes.
    std::vector<RunTally> tallies;
    // One entry for each preset told as done, such as "on synced", or "off stopped" when a removal
    // ended before its IBD pass.
    std::vector<std::string> done;

    // A fault (out of memory) raised by the first yield at which this holds.
    std::function<bool()> fault_when = [] { return false; };
    // Writes to the common log only where a test sets its log pointer, so a call list expected
    // without that has no lock entries.
    testing::ScriptedLock lock;
    testing::ClockedWaiting waiting;

    // With the main window hidden, the widths that reach the log are those of the progress
    // window's bar, such as "window 180".
    FakeCommandLineHost() { recorded.visible = false; }

    void forM_working(std::int16_t Workbyte) override { recorded.forM_working(Workbyte); }
    // The yield is logged before the fault is raised, so the log also holds the yield that failed.
    // fault_when starts as a function that gives false, because calling an empty std::function
    // would itself throw.
    void yield() override {
        recorded.yield();
        if (fault_when()) {
            throw std::bad_alloc();
        }
    }
    bool main_window_visible() const override { return recorded.main_window_visible(); }
    int bar_width(ProgressBar bar) const override { return recorded.bar_width(bar); }
    void set_bar_width(ProgressBar bar, int width) override { recorded.set_bar_width(bar, width); }
    void set_current_entry(int index) override { recorded.set_current_entry(index); }
    void redraw_checklist() override { recorded.redraw_checklist(); }
    void show_progress_window() override { recorded.calls.push_back("progress window"); }
    // Returns at once, so a run goes on as if the user had closed the box.
    void message_box(const MessageText& message, MessageIcon icon) override {
        boxes.push_back({message, icon});
        recorded.calls.push_back("box " + message.title);
    }
    InstallLock& install_lock() override { return lock; }
    void show_lock_wait(bool on, std::chrono::milliseconds bound) override {
        waiting.show_lock_wait(on, bound);
    }
    // pause and now go to the same object as show_lock_wait, so the wait's bound, its pauses and
    // its clock are scripted in one place.
    void pause(std::chrono::milliseconds time) override { waiting.pause(time); }
    std::chrono::steady_clock::time_point now() const override { return waiting.now(); }

    // Notes the result and then calls the base class, so that its own handling of a finished
    // preset still takes place. Without that call the tests would check a host that behaves unlike
    // the real interface.
    void tell_preset_done(std::string_view argument_text, const PresetDone& preset) override {
        done.push_back(preset.name + (preset.ibds_synced ? " synced" : " stopped"));
        CommandLineHost::tell_preset_done(argument_text, preset);
    }
    // Stores the tally only, with no call to the base class. An empty list therefore means that
    // the run told no tally at all.
    void tell_run_done(const RunTally& tally) override { tallies.push_back(tally); }

    // Tells whether the window was shown at some point of the run, not when; the tests of the
    // order compare the whole log instead.
    bool progress_window_shown() const {
        return std::find(recorded.calls.begin(), recorded.calls.end(), "progress window") !=
               recorded.calls.end();
    }
};

// rock unticked and plain, wall overridden; presets that reset, that add rock,
// and a second block whose name differs only in letter case and adds wall;
// two whose names have letters beyond A-Z (in code page 1252), for rock and wall.
void make_sample(PresetInstall& install) {
    // Both ticks start false although the IBD added below holds wall__overriden. The run's scan
    // sets wall's tick from the IBD before a preset acts, so a preset that names only rock leaves
    // wall overridden.
    install.state.game_root = "G:";
    install.state.custom_dds = {{"rock.dds", false}, {"wall.dds", false}};
    // The last block has no closing line and nothing is counted as dropped, so it simply ends with
    // the list and wall.dds is its body. In "ROCKS {x" the preset's name is all that stands before
    // the brace, "ROCKS " with its space, and that block is empty.
    install.state.preset_lines = {"\xC4RGER{",    "rock.dds", "}",      "Caf\xE9{", "wall.dds", "}",
                                  "no textures{", "xbrick",   "}",      "Rocks{",   "rock.dds", "}",
                                  "ROCKS {x",     "}",        "ROCKS{", "wall.dds"};
    // Each name must equal the text before its brace to the letter, because opens_block compares
    // exactly. Letter case is ignored only when the argument text picks names from this list, so
    // "rocks" picks both "Rocks" and "ROCKS", and each then runs its own block.
    install.state.preset_names = {"\xC4RGER", "Caf\xE9", "no textures", "Rocks", "ROCKS ", "ROCKS"};
    install.add_ibd({"rock", "wall__overriden"});
}

// Holds no box text: the test builds the expected text again from the argument text and the
// preset's name.
struct ExpectedBox {
    MessageIcon icon;
    std::string title;
    std::string preset; // as written in the file; empty for the two error boxes
};

// Has no unread folder, which the run takes as a start-up that read all it needed.
const CatalogueOutcome complete_catalogue;
const std::string unread_folder = "G:\\System\\Data";

// An incomplete outcome names one folder and the reason. The run must show them joined as folder,
// colon, reason, which is the text the tests search for.
CatalogueOutcome catalogue(bool complete) {
    CatalogueOutcome outcome;
    if (!complete) {
        outcome.unread_folders.push_back({unread_folder, "Path not found."});
    }
    return outcome;
}

// The start-up's list, as the Maps folder of these installs never changes.
IbdLister listed_ibds(const State& state) {
    // The lambda refers to the state, which must outlive the lister, but returns a copy of the
    // list. The run can therefore put the result back into the same state without harm.
    return [&state] { return state.ibd_files; };
}

// For texts checked in parts, where the rest, such as the system's own wording of an error, is not
// fixed by the test.
bool contains(const std::string& text, std::string_view part) {
    return text.find(part) != std::string::npos;
}

// The boxes are listed in the order in which they must come, and an empty list demands that none
// is shown. ibd_after holds the names of the install's one IBD after the run.
struct RunCase {
    std::string argument_text;
    bool catalogue_ok;
    int exit_code;
    std::vector<ExpectedBox> boxes;
    bool progress_window;
    Names ibd_after;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of RunCase.
// The quotes make spaces visible, which matter here: "rocks  disable" has two.
void PrintTo(const RunCase& c, std::ostream* os) {
    *os << '"' << c.argument_text << '"';
}

// Its instantiated tests are registered as ArgumentTexts/CommandLineRun. That prefix keeps them
// apart from the plain TESTs of the same name, as GoogleTest demands one fixture class for all
// tests of a suite.
class CommandLineRun : public ::testing::TestWithParam<RunCase> {};

// Runs one argument text on a new sample install. The scan ticks wall first, since the IBD holds
// wall__overriden; then "rocks" ticks rock and wall and ends with both overridden, while "rocks
// silent disable" unticks both and ends with rock and wall plain.
TEST_P(CommandLineRun, AppliesOrRemovesEveryMatchingPresetAndTellsTheOutcome) {
    const auto& c = GetParam();
    PresetInstall install;
    make_sample(install);
    FakeCommandLineHost host;
    const int exit_code =
        scan_commandlinE(install.state, host, c.argument_text, catalogue(c.catalogue_ok),
                         listed_ibds(install.state), testing::latin1_lower);

    EXPECT_EQ(exit_code, c.exit_code);
    EXPECT_EQ(host.progress_window_shown(), c.progress_window);
    EXPECT_EQ(install.names_in(0), c.ibd_after);
    // Must stop the test on a difference, as the loop below reads host.boxes at the indexes of the
    // expected boxes.
    ASSERT_EQ(host.boxes.size(), c.boxes.size());
    // Taken from the program's own cutting of the argument text, because the wording of a result
    // box depends on whether the preset was applied or removed.
    const bool disable = cut_command_line(c.argument_text, testing::latin1_lower).disable;
    for (std::size_t i = 0; i < c.boxes.size(); ++i) {
        const auto& box = host.boxes[i];
        const auto& expected = c.boxes[i];
        EXPECT_EQ(box.icon, expected.icon) << i;
        EXPECT_EQ(box.message.title, expected.title) << i;
        // The box titled with the program's name is the second one of a failure. Its text is
        // checked in parts and the loop goes on, since the full comparison below fits only the
        // fixed error text and the result texts.
        if (expected.title == program_title) {
            // What failed: here the folder that start-up could not read.
            EXPECT_TRUE(contains(box.message.text, unread_folder + ": Path not found."))
                << box.message.text;
            EXPECT_TRUE(contains(box.message.text, phrase_no_ibd_changed)) << box.message.text;
            continue;
        }
        // The icon decides the expected text: a stop icon here means the fixed error message, any
        // other a result made for this preset.
        const auto text = expected.icon == MessageIcon::stop
                              ? error_message().text
                              : result_message(c.argument_text, disable, expected.preset).text;
        EXPECT_EQ(box.message.text, text) << i;
    }
}

constexpr auto info_icon = MessageIcon::information;
constexpr auto stop_icon = MessageIcon::stop;
// The sample's IBD as make_sample writes it, for the runs that must change nothing.
const Names untouched{"rock", "wall__overriden"};
const ExpectedBox error_box{stop_icon, "Error!", ""};
const ExpectedBox what_failed_box{stop_icon, std::string(program_title), ""};

// Only the exact spelling "no textures" is told as a reset; "No Textures" does the same work but
// is told as applied. Removing that preset stops at its xbrick line, so the IBD stays as it was
// though the box says disabled. In "rocks  disable" the extra space belongs to the name, which
// picks "ROCKS " and its empty block. Quotes count as part of the name too, so the quoted rocks
// matches nothing. An unknown name still shows the progress window, while a bad argument text or
// an incomplete catalogue fails before it.
INSTANTIATE_TEST_SUITE_P(
    ArgumentTexts, CommandLineRun,
    ::testing::Values(
        RunCase{"no textures",
                true,
                exit_ran,
                {{info_icon, "IBDs reset", "no textures"}},
                true,
                {"rock", "wall"}},
        RunCase{"No Textures",
                true,
                exit_ran,
                {{info_icon, "Preset applied", "no textures"}},
                true,
                {"rock", "wall"}},
        RunCase{"no textures silent", true, exit_ran, {}, true, {"rock", "wall"}},
        RunCase{"no textures disable",
                true,
                exit_ran,
                {{info_icon, "Preset disabled", "no textures"}},
                true,
                untouched},
        RunCase{"rocks",
                true,
                exit_ran,
                {{info_icon, "Preset applied", "Rocks"}, {info_icon, "Preset applied", "ROCKS"}},
                true,
                {"rock__overriden", "wall__overriden"}},
        RunCase{"rocks silent disable", true, exit_ran, {}, true, {"rock", "wall"}},
        RunCase{"rocks  disable",
                true,
                exit_ran,
                {{info_icon, "Preset disabled", "ROCKS "}},
                true,
                untouched},
        RunCase{"\xE4rger",
                true,
                exit_ran,
                {{info_icon, "Preset applied", "\xC4RGER"}},
                true,
                {"rock__overriden", "wall__overriden"}},
        RunCase{"CAF\xC9 disable",
                true,
                exit_ran,
                {{info_icon, "Preset disabled", "Caf\xE9"}},
                true,
                {"rock", "wall"}},
        RunCase{"gravel", true, exit_no_such_preset, {}, true, untouched},
        RunCase{"\"rocks\"", true, exit_no_such_preset, {}, true, untouched},
        RunCase{"disable rocks", true, exit_error, {error_box}, false, untouched},
        RunCase{"silent", true, exit_error, {}, false, untouched},
        RunCase{"rocks", false, exit_error, {error_box, what_failed_box}, false, untouched},
        // A typing error: the error box says all there is to say.
        RunCase{"disable rocks", false, exit_error, {error_box}, false, untouched},
        RunCase{"rocks silent", false, exit_error, {}, false, untouched}));

// The exact log for one IBD and two matching presets. The scan leaves the bar at 180 and each
// preset's pass brings it to 720, in line with enable_preseT, which gives the scan's part a
// quarter of the full width and its own pass three quarters. A preset's box comes after its "busy
// 0", so the busy state is over before the user is asked to read anything.
TEST(CommandLineRun, ShowsTheProgressWindowThenScansThenRunsEachPresetBeforeItsBox) {
    PresetInstall install;
    make_sample(install);
    FakeCommandLineHost host;
    scan_commandlinE(install.state, host, "Rocks", complete_catalogue, listed_ibds(install.state),
                     testing::latin1_lower);

    EXPECT_EQ(host.recorded.calls,
              (Names{"progress window", "busy 1", "yield", "window 180", "busy 0", "redraw",
                     "busy 1", "yield", "window 720", "busy 0", "box Preset applied", "busy 1",
                     "yield", "window 720", "busy 0", "box Preset applied"}));
}

// The missing IBD is the second in the list, so the scan has already read the first when it fails.
// As the scan only reads, the first IBD must still hold its old names. The progress window is up
// by then, unlike in the failures found before the run begins.
TEST(CommandLineRun, AnIbdThatCannotBeReadTakesTheErrorPath) {
    for (const bool silent : {false, true}) {
        PresetInstall install;
        make_sample(install);
        install.add_missing_ibd();
        FakeCommandLineHost host;
        const int exit_code =
            scan_commandlinE(install.state, host, silent ? "rocks silent" : "rocks",
                             complete_catalogue, listed_ibds(install.state), testing::latin1_lower);

        EXPECT_EQ(exit_code, exit_error);
        EXPECT_TRUE(host.progress_window_shown());
        EXPECT_EQ(install.names_in(0), untouched);
        ASSERT_EQ(host.boxes.size(), silent ? 0u : 2u);
        if (!silent) {
            EXPECT_EQ(host.boxes[0].message.title, "Error!");
            EXPECT_EQ(host.boxes[0].icon, stop_icon);
            // Then the file and the system's reason; the scan changed nothing.
            const auto& told = host.boxes[1];
            EXPECT_EQ(told.icon, stop_icon);
            EXPECT_TRUE(contains(told.message.text, install.state.ibd_files[1] + ": "))
                << told.message.text;
            EXPECT_TRUE(contains(told.message.text, phrase_no_ibd_changed)) << told.message.text;
        }
    }
}

// The first IBD is written, the second one is held against writes: the run
// stops there and says which files keep the changes made before.
TEST(CommandLineRun, AFailedWriteNamesTheFileAndTheIbdsAlreadyChanged) {
    // The silent run must fail in the same way, with the same exit code and the same IBDs, and
    // differ only in showing no box.
    for (const bool silent : {false, true}) {
        PresetInstall install;
        make_sample(install);
        install.add_ibd({"rock"});
        // Lives to the end of the loop's body, so the file stays held during the whole run. The
        // hold is against writes only: the scan can still read this IBD, and the run gets as far
        // as writing the first one.
        const testing::WriteHold hold(install.state.ibd_files[1]);
        FakeCommandLineHost host;
        const int exit_code =
            scan_commandlinE(install.state, host, silent ? "rocks silent" : "rocks",
                             complete_catalogue, listed_ibds(install.state), testing::latin1_lower);

        EXPECT_EQ(exit_code, exit_error);
        EXPECT_EQ(install.names_in(0), (Names{"rock__overriden", "wall__overriden"}));
        EXPECT_EQ(install.names_in(1), Names{"rock"});
        ASSERT_EQ(host.boxes.size(), silent ? 0u : 2u);
        if (!silent) {
            EXPECT_EQ(host.boxes[0].message.text, error_message().text);
            const auto& text = host.boxes[1].message.text;
            EXPECT_EQ(host.boxes[1].icon, stop_icon);
            EXPECT_TRUE(contains(text, install.state.ibd_files[1] + ": ")) << text;
            // The first IBD's path is searched for from this phrase onwards, so that it counts
            // only when it stands in the list of changed files and not elsewhere in the text.
            const auto changed_at = text.find(phrase_ibds_changed);
            ASSERT_NE(changed_at, std::string::npos) << text;
            EXPECT_NE(text.find(install.state.ibd_files[0], changed_at), std::string::npos) << text;
        }
    }
}

// A fault inside the run (out of memory while the first preset writes, after
// the first IBD) takes the error path like any other failure.
TEST(CommandLineRun, AFaultInsideTheRunTakesTheErrorPath) {
    for (const bool silent : {false, true}) {
        PresetInstall fresh;
        make_sample(fresh);
        fresh.add_ibd({"rock"});
        FakeCommandLineHost faulty;
        // Once the first IBD has been written, at the yield before the second.
        const Names first_written{"rock__overriden", "wall__overriden"};
        // False during the scan, as the first IBD then still holds a plain rock. The first
        // preset's pass makes it true by writing rock__overriden, and the next yield throws,
        // before the second IBD is touched.
        faulty.fault_when = [&] { return fresh.names_in(0) == first_written; };
        int exit_code = exit_ran;
        // Starts as exit_ran, so that if an exception did escape and the assignment never
        // happened, the check of the exit code would fail as well.
        EXPECT_NO_THROW(exit_code = scan_commandlinE(
                            fresh.state, faulty, silent ? "rocks silent" : "rocks",
                            complete_catalogue, listed_ibds(fresh.state), testing::latin1_lower));

        EXPECT_EQ(exit_code, exit_error);
        EXPECT_EQ(fresh.names_in(0), first_written);
        EXPECT_EQ(fresh.names_in(1), Names{"rock"});
        ASSERT_EQ(faulty.boxes.size(), silent ? 0u : 2u);
        if (!silent) {
            EXPECT_EQ(faulty.boxes[0].message.text, error_message().text);
            const auto& text = faulty.boxes[1].message.text;
            // Compared with what() of a fresh bad_alloc because the standard leaves that text to
            // the library.
            EXPECT_TRUE(contains(text, std::bad_alloc().what())) << text;
            const auto changed_at = text.find(phrase_ibds_changed);
            ASSERT_NE(changed_at, std::string::npos) << text;
            EXPECT_NE(text.find(fresh.state.ibd_files[0], changed_at), std::string::npos) << text;
        }
    }
}

TEST(CommandLineRun, APresetThatPresetsIniWasCutInsideOrBeforeTakesTheErrorPath) {
    // As read from a file cut after its fourth line: "Rocks" reaches past the
    // cut, "Walls" stands beyond it, "no textures" lies wholly before it.
    const struct {
        std::string argument_text;
        int exit_code;
        std::size_t boxes;
        Names ibd_after;
    } cases[] = {
        {"rocks", exit_error, 2, untouched},
        {"ROCKS silent", exit_error, 0, untouched},
        {"walls", exit_error, 2, untouched},
        {"no textures silent", exit_ran, 0, {"rock", "wall"}},
    };
    for (const auto& c : cases) {
        PresetInstall install;
        install.state.game_root = "G:";
        install.state.custom_dds = {{"rock.dds", false}, {"wall.dds", false}};
        // The "Rocks" block opens at index 3 and the list ends at index 4 without a closing line,
        // so preset_reaches_past_the_cut gives true. "no textures" is closed at index 2 and may
        // run.
        install.state.preset_lines = {"no textures{", "xbrick", "}", "Rocks{", "rock.dds"};
        install.state.preset_names = {"no textures", "Rocks"};
        // This count makes the difference to make_sample, whose last block is also unclosed but
        // runs normally. The file's total told to the user is 5 + 4 = 9 lines.
        install.state.preset_lines_dropped = 4;
        // The name lets the run tell a preset lost with the dropped lines from one that does not
        // exist: "walls" ends with exit_error, not with exit_no_such_preset.
        install.state.preset_names_dropped = {"Walls"};
        install.add_ibd({"rock", "wall__overriden"});
        FakeCommandLineHost host;
        EXPECT_EQ(scan_commandlinE(install.state, host, c.argument_text, complete_catalogue,
                                   listed_ibds(install.state), testing::latin1_lower),
                  c.exit_code)
            << c.argument_text;
        ASSERT_EQ(host.boxes.size(), c.boxes) << c.argument_text;
        if (c.boxes == 2) {
            // The error box, then the cut file: 5 lines read, 4 left out.
            EXPECT_EQ(host.boxes[0].message.title, "Error!");
            EXPECT_TRUE(contains(host.boxes[1].message.text, "Presets.ini has 9 lines"))
                << host.boxes[1].message.text;
            EXPECT_TRUE(contains(host.boxes[1].message.text, phrase_no_ibd_changed));
        }
        EXPECT_EQ(install.names_in(0), c.ibd_after) << c.argument_text;
    }
}

// The "*" line ticks both textures, but only rock is overridden in the IBD. The run still counts
// as done, with exit_ran and its usual result box first, and the texture left alone is named in a
// second box with the information icon.
TEST(CommandLineRun, TellsInABoxOfItsOwnWhichTexturesWereLeftAlone) {
    // With the 11 characters of __overriden added, this name would come to 53 + 11 = 64
    // characters.
    const std::string long_base(53, 'L');
    for (const bool silent : {false, true}) {
        PresetInstall install;
        install.state.game_root = "G:";
        install.state.custom_dds = {{long_base + ".dds", false}, {"rock.dds", false}};
        install.state.preset_lines = {"all{", "*", "}"};
        install.state.preset_names = {"all"};
        install.add_ibd({long_base, "rock"});
        FakeCommandLineHost host;
        const int exit_code =
            scan_commandlinE(install.state, host, silent ? "all silent" : "all", complete_catalogue,
                             listed_ibds(install.state), testing::latin1_lower);

        EXPECT_EQ(exit_code, exit_ran);
        EXPECT_EQ(install.names_in(0), (Names{long_base, "rock__overriden"}));
        if (silent) {
            EXPECT_TRUE(host.boxes.empty());
            continue;
        }
        ASSERT_EQ(host.boxes.size(), 2u);
        EXPECT_EQ(host.boxes[0].message.text, result_message("all", false, "all").text);
        EXPECT_EQ(host.boxes[1].icon, info_icon);
        EXPECT_NE(host.boxes[1].message.text.find("were left alone"), std::string::npos);
        EXPECT_NE(host.boxes[1].message.text.find(long_base), std::string::npos);
    }
}

// The tally counts textures by base name (twins are one texture, turned on or
// off once), the name fields written over all presets, and
// each changed IBD once; a removal that stops before its IBD pass changes
// nothing it counts, though its earlier lines changed ticks.
TEST(CommandLineRun, TalliesWhatTheIbdsNowHold) {
    struct Case {
        std::string argument_text;
        int exit_code;
        std::vector<std::string> done;
        std::size_t presets, on, off, names, ibds;
        bool synced;
    };
    // The scan finds dust and wall on. "on" adds rock in one IBD and sand in the other: 2 on, 2
    // names, 2 IBDs. "off" resets dust and wall in both IBDs: 2 off, 4 names. "twice" stands twice
    // among the names and each run takes both its blocks, but the second run finds nothing left to
    // write, so the counts stay at 2. "nothing" asks for dust, which is already on, and so is
    // synced with all counts at 0.
    for (const auto& c : {
             Case{"on", exit_ran, {"on synced"}, 1, 2, 0, 2, 2, true},
             Case{"off", exit_ran, {"off synced"}, 1, 0, 2, 4, 2, true},
             Case{"off disable", exit_ran, {"off stopped"}, 1, 0, 0, 0, 0, false},
             Case{"twice", exit_ran, {"twice synced", "twice synced"}, 2, 2, 0, 2, 2, true},
             Case{"nothing", exit_ran, {"nothing synced"}, 1, 0, 0, 0, 0, true},
             Case{"gravel", exit_no_such_preset, {}, 0, 0, 0, 0, 0, false},
         }) {
        PresetInstall install;
        install.state.game_root = "G:";
        // dust is listed twice, in two folders and with its extension in other
        // letters: twins, one texture.
        install.state.custom_dds = {{"dust.dds", false},
                                    {"dust.DDS", false},
                                    {"rock.dds", false},
                                    {"sand.dds", false},
                                    {"wall.dds", false}};
        // Applying "off" ticks wall and then unticks everything at xbrick. Removing it unticks
        // wall and stops at xbrick, so that tick never reaches an IBD.
        install.state.preset_lines = {"on{",      "rock.dds", "dust.dds", "sand.dds", "}",
                                      "off{",     "wall.dds", "xbrick",   "}",        "twice{",
                                      "*",        "}",        "twice{",   "wall.dds", "}",
                                      "nothing{", "dust.dds", "}"};
        install.state.preset_names = {"on", "off", "twice", "twice", "nothing"};
        install.add_ibd({"rock", "dust__overriden", "wall__overriden"});
        install.add_ibd({"sand", "wall__overriden", "dust__overriden"});
        FakeCommandLineHost host;
        EXPECT_EQ(scan_commandlinE(install.state, host, c.argument_text, complete_catalogue,
                                   listed_ibds(install.state), testing::latin1_lower),
                  c.exit_code)
            << c.argument_text;
        EXPECT_EQ(host.done, c.done) << c.argument_text;
        ASSERT_EQ(host.tallies.size(), 1u) << c.argument_text;
        const RunTally& tally = host.tallies[0];
        // The tally carries the name without the options: "off disable" gives "off". Without a
        // space, find gives npos and substr takes the whole text.
        EXPECT_EQ(tally.name_text, c.argument_text.substr(0, c.argument_text.find(' ')));
        EXPECT_EQ(tally.presets, c.presets) << c.argument_text;
        EXPECT_EQ(tally.turned_on, c.on) << c.argument_text;
        EXPECT_EQ(tally.turned_off, c.off) << c.argument_text;
        EXPECT_EQ(tally.names_written, c.names) << c.argument_text;
        EXPECT_EQ(tally.ibds_changed, c.ibds) << c.argument_text;
        EXPECT_EQ(tally.ibds_synced, c.synced) << c.argument_text;
        // A second run on the same install, already changed by the first. Only the lack of a tally
        // is checked, so the state it starts from does not matter.
        FakeCommandLineHost silent_host;
        scan_commandlinE(install.state, silent_host, c.argument_text + " silent",
                         complete_catalogue, listed_ibds(install.state), testing::latin1_lower);
        EXPECT_TRUE(silent_host.tallies.empty());
    }
}

// The lock covers the scan and every preset of the run, so that no other run
// writes between the ticks read and the ticks written, and it is given back
// before the last preset's boxes, which wait for the user.
TEST(CommandLineRun, HoldsTheInstallsLockFromBeforeItsScanToItsLastPreset) {
    PresetInstall install;
    make_sample(install);
    FakeCommandLineHost host;
    host.lock.log = &host.recorded.calls;
    // The lock is refused at first, so the run has to wait and then goes on normally. The notice
    // must be taken down again once the lock is obtained.
    host.lock.held_for_tries = 3;
    EXPECT_EQ(scan_commandlinE(install.state, host, "Rocks", complete_catalogue,
                               listed_ibds(install.state), testing::latin1_lower),
              exit_ran);

    EXPECT_EQ(host.waiting.shown, (Names{"wait on 60000", "wait off"}));
    // The lock comes after the progress window and before the scan's "busy 1". The first preset's
    // box appears with the lock still held, because another preset follows; "unlock" comes before
    // the last box only.
    EXPECT_EQ(host.recorded.calls,
              (Names{"progress window", "lock " + install.state.ibd_files[0], "busy 1", "yield",
                     "window 180", "busy 0", "redraw", "busy 1", "yield", "window 720", "busy 0",
                     "box Preset applied", "busy 1", "yield", "window 720", "busy 0", "unlock",
                     "box Preset applied"}));
    EXPECT_EQ(install.names_in(0), (Names{"rock__overriden", "wall__overriden"}));
}

TEST(CommandLineRun, AnotherRunThatHoldsTheLockTooLongTakesTheErrorPathWithNothingDone) {
    for (const bool silent : {false, true}) {
        PresetInstall install;
        make_sample(install);
        FakeCommandLineHost host;
        // Here the lock is not obtained within the bound of 60000 milliseconds, which the box
        // tells as 60 seconds.
        host.lock.held_for_tries = -1;
        const int exit_code =
            scan_commandlinE(install.state, host, silent ? "rocks silent" : "rocks",
                             complete_catalogue, listed_ibds(install.state), testing::latin1_lower);

        EXPECT_EQ(exit_code, exit_error);
        EXPECT_EQ(host.waiting.shown, (Names{"wait on 60000", "wait off"}));
        EXPECT_EQ(install.names_in(0), (Names{"rock", "wall__overriden"}));
        // One digit for each texture. A scan would have ticked wall from its wall__overriden and
        // given "01".
        EXPECT_EQ(install.ticks(), "00"); // not even scanned
        ASSERT_EQ(host.boxes.size(), silent ? 0u : 2u);
        if (!silent) {
            EXPECT_EQ(host.boxes[0].message.title, "Error!");
            const std::string& told = host.boxes[1].message.text;
            EXPECT_TRUE(contains(told, std::string(phrase_other_run) +
                                           " has been working on this game's files for more "
                                           "than 60 seconds"))
                << told;
            EXPECT_TRUE(contains(told, install.state.ibd_files[0])) << told;
            EXPECT_TRUE(contains(told, phrase_no_ibd_changed)) << told;
        }
    }
}

// The run works on the maps as the lock's listing found them, not on those
// of start-up: a map added meanwhile is written, one removed is not looked for.
TEST(CommandLineRun, WorksOnTheIbdsListedUnderTheLock) {
    PresetInstall install;
    make_sample(install);
    install.add_ibd({"rock", "wall"});
    const std::vector<std::string> listed_at_start_up = {install.state.ibd_files[0]};
    const std::vector<std::string> listed_under_the_lock = {install.state.ibd_files[1]};
    // The state starts with the first IBD only and the lister returns the second only, so the two
    // lists share no file and a mix-up would show.
    install.state.ibd_files = listed_at_start_up;
    FakeCommandLineHost host;
    const IbdLister list_ibds = [&] { return listed_under_the_lock; };
    EXPECT_EQ(scan_commandlinE(install.state, host, "no textures silent", complete_catalogue,
                               list_ibds, testing::latin1_lower),
              exit_ran);
    EXPECT_EQ(install.state.ibd_files, listed_under_the_lock);
    // The run left only its own list in the state. Both paths are put back so that index 0 and 1
    // stand for the two IBDs again. The first keeps wall__overriden, which this preset would have
    // reset had the run worked on it.
    install.state.ibd_files = {listed_at_start_up[0], listed_under_the_lock[0]};
    EXPECT_EQ(install.names_in(0), (Names{"rock", "wall__overriden"})); // left alone
    EXPECT_EQ(install.names_in(1), (Names{"rock", "wall"}));
    // An empty set shows that the run gave the lock back.
    EXPECT_EQ(host.lock.holding, std::set<std::string>{});
}

// The Maps folder could not be read when the lock listed it again: the run
// ends on its error path, saying so, without touching an IBD.
TEST(CommandLineRun, AListingUnderTheLockThatFailsTakesTheErrorPath) {
    PresetInstall install;
    make_sample(install);
    const std::vector<std::string> ibd_files = install.state.ibd_files;
    FakeCommandLineHost host;
    // Complete when the run is called and turned into a failure only by the lister, which writes
    // to this same object. The run must therefore look at the outcome again after listing; a check
    // made only at its start would miss the unread folder.
    CatalogueOutcome outcome;
    const IbdLister list_ibds = [&] {
        outcome = catalogue(false);
        return std::vector<std::string>{};
    };
    EXPECT_EQ(
        scan_commandlinE(install.state, host, "rocks", outcome, list_ibds, testing::latin1_lower),
        exit_error);
    // The lister gave an empty list, so the earlier one is put back to let index 0 stand for the
    // install's IBD again.
    install.state.ibd_files = ibd_files;
    EXPECT_EQ(install.names_in(0), (Names{"rock", "wall__overriden"}));
    ASSERT_EQ(host.boxes.size(), 2u);
    EXPECT_EQ(host.boxes[0].message.title, "Error!");
    EXPECT_TRUE(contains(host.boxes[1].message.text, unread_folder + ": Path not found."))
        << host.boxes[1].message.text;
}

} // namespace
} // namespace varnwick
