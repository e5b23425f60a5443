/*
 * Runs presets against small real IBD files and checks what they leave behind. A run first lets
 * the preset's lines set the ticks in custom_dds, then goes through ibd_files and renames texture
 * records to match: a ticked texture has the suffix "__overriden", an unticked one its plain name.
 * The tests compare the ticks, the names read back from disk, the report of failures and changes,
 * and the order of the calls made to the host. PresetInstall owns the state and the folder of
 * files, and RecordingHost keeps each call as a short text.
 */
#include "presets/preset_run.h"
#include "presets/tests/preset_install.h"
#include "tests/support/recording_host.h"

#include <gtest/gtest.h>

namespace varnwick {
namespace {

using testing::Names;
using testing::PresetInstall;
using testing::RecordingHost;

// rock unticked and plain, wall ticked and suffixed: the IBDs agree with the ticks.
void fill(PresetInstall& install, const Names& preset_lines, std::size_t ibd_count) {
    // Expects a fresh install, as add_ibd adds to the files already listed. "floor" has no entry
    // in the checklist, so no run may rename it.
    install.state.custom_dds = {{"rock.dds", false}, {"wall.dds", true}};
    install.state.preset_lines = preset_lines;
    for (std::size_t k = 0; k < ibd_count; ++k) {
        install.add_ibd({"rock", "wall__overriden", "floor"});
    }
}

TEST(EnablePreset, SetsTheTicksThenBringsEveryIbdInLine) {
    PresetInstall install;
    // The ticks start as "01"; "xbrick" clears them to "00" and "rock.dds" then makes them "10".
    // Both records therefore have to change, one gaining the suffix and the other losing it.
    fill(install, {"only rock{", "xbrick", "rock.dds", "}"}, 2);
    RecordingHost host;
    OperationReport report;
    // A 0 before the report applies the preset, a 1 takes it back.
    enable_preseT(install.state, host, "only rock", 0, report, OnFileFailure::stop);

    EXPECT_EQ(install.ticks(), "10");
    for (std::size_t k = 0; k < 2; ++k) {
        EXPECT_EQ(install.names_in(k), (Names{"rock__overriden", "wall", "floor"})) << k;
    }
    EXPECT_TRUE(report.ok());
    EXPECT_TRUE(report.files_changed);
}

TEST(EnablePreset, BringsTheIbdsInLineAlsoWhenNoBlockHasTheName) {
    PresetInstall install;
    // The block is called "other" and the run asks for "Other": the difference in case is enough
    // for no block to match.
    fill(install, {"other{", "xbrick", "}"}, 1);
    // The tick now disagrees with the plain "rock" in the file. No line of a preset touches it, so
    // a changed record can come only from the pass over the IBDs.
    install.state.custom_dds[0].ticked = true;
    RecordingHost host;
    OperationReport report;
    enable_preseT(install.state, host, "Other", 1, report, OnFileFailure::stop);

    // The ticks stay as they were set by hand, although the run was a removal.
    EXPECT_EQ(install.ticks(), "11");
    EXPECT_EQ(install.names_in(0), (Names{"rock__overriden", "wall__overriden", "floor"}));
}

// Twins: "Sign.DDS" and "Sign.dds" share the base "Sign"; "sign.dds" is
// another texture. Ticks of the checklist in that order, then "wall.dds".
struct TwinPresetCase {
    const char* what;
    Names lines;
    std::int16_t disablE_bit;
    // One character for each entry of the checklist, '1' for ticked. The text may not be longer
    // than the checklist, since the test uses its length to index the entries.
    std::string ticks_before;
    std::string ticks_after;
    Names sign_records_after; // of {"Sign", "sign"} as the IBD held them before
};

class EnablePresetTwins : public ::testing::TestWithParam<TwinPresetCase> {};

TEST_P(EnablePresetTwins, ALineNamingOneSpellingGivesEveryTwinItsTickAndNoRunFlipsARecord) {
    const auto& c = GetParam();
    SCOPED_TRACE(c.what);
    PresetInstall install;
    install.state.custom_dds = {
        {"Sign.DDS", false}, {"sign.dds", false}, {"Sign.dds", false}, {"wall.dds", false}};
    for (std::size_t i = 0; i < c.ticks_before.size(); ++i) {
        install.state.custom_dds[i].ticked = c.ticks_before[i] == '1';
    }
    install.state.preset_lines = c.lines;
    // The file must start in line with the ticks. Only the first tick is looked at, so a case has
    // to give both twins the same one and leave "sign" and "wall" unticked.
    const bool sign_ticked = c.ticks_before[0] == '1';
    install.add_ibd({sign_ticked ? "Sign__overriden" : "Sign", "sign", "wall"});
    RecordingHost host;
    OperationReport report;
    enable_preseT(install.state, host, "p", c.disablE_bit, report, OnFileFailure::stop);
    EXPECT_EQ(install.ticks(), c.ticks_after);
    const Names after = install.names_in(0);
    // Compares the two sign records only; "wall" is third and no part of the expected names.
    EXPECT_EQ(Names(after.begin(), after.begin() + 2), c.sign_records_after);

    // The same preset again finds every record as its ticks ask: nothing to write.
    OperationReport again;
    // A report of its own, so that files_changed speaks of the second run alone.
    enable_preseT(install.state, host, "p", c.disablE_bit, again, OnFileFailure::stop);
    EXPECT_EQ(install.ticks(), c.ticks_after);
    EXPECT_EQ(install.names_in(0), after);
    EXPECT_FALSE(again.files_changed);
}

// Blocks of one name run in turn. In the case of two blocks, "Sign.DDS" ticks both twins, giving
// "1010", and the second block adds the wall, giving "1011". In the last case "*" gives "1111",
// "xbrick" clears it to "0000" and "Sign.dds" gives "1010".
INSTANTIATE_TEST_SUITE_P(
    Cases, EnablePresetTwins,
    ::testing::Values(TwinPresetCase{"apply names the lower-case extension",
                                     {"p{", "Sign.dds", "}"},
                                     0,
                                     "0000",
                                     "1010",
                                     {"Sign__overriden", "sign"}},
                      TwinPresetCase{"apply names the upper-case extension",
                                     {"p{", "Sign.DDS", "}"},
                                     0,
                                     "0000",
                                     "1010",
                                     {"Sign__overriden", "sign"}},
                      TwinPresetCase{"remove names one spelling",
                                     {"p{", "Sign.dds", "}"},
                                     1,
                                     "1010",
                                     "0000",
                                     {"Sign", "sign"}},
                      TwinPresetCase{"the other texture of nearly the same name",
                                     {"p{", "sign.dds", "}"},
                                     0,
                                     "0000",
                                     "0100",
                                     {"Sign", "sign__overriden"}},
                      TwinPresetCase{"two blocks of one name, each naming another spelling",
                                     {"p{", "Sign.DDS", "}", "p{", "wall.dds", "Sign.dds", "}"},
                                     0,
                                     "0000",
                                     "1011",
                                     {"Sign__overriden", "sign"}},
                      TwinPresetCase{"xbrick then one spelling",
                                     {"p{", "*", "}", "p{", "xbrick", "Sign.dds", "}"},
                                     0,
                                     "0000",
                                     "1010",
                                     {"Sign__overriden", "sign"}}));

TEST(EnablePreset, ARemovalEndedByAKeywordTouchesNoIbd) {
    PresetInstall install;
    // The removal unticks the wall, turning "01" into "00", and then meets "*", which ends the run
    // before any IBD is handled.
    fill(install, {"p{", "wall.dds", "*", "}"}, 2);
    // The whole bytes are kept, so that any write that alters the file shows, not just a changed
    // name.
    const auto before = testing::read_file(install.state.ibd_files[0]);
    RecordingHost host;
    OperationReport report;
    enable_preseT(install.state, host, "p", 1, report, OnFileFailure::stop);

    EXPECT_EQ(install.ticks(), "00"); // the checklist and the IBDs now disagree
    // The busy state must be lifted on this early way out too. There is no yield and no bar
    // between the two calls, as no IBD was reached.
    EXPECT_EQ(host.calls, (Names{"busy 1", "busy 0"}));
    EXPECT_EQ(testing::read_file(install.state.ibd_files[0]), before);
    EXPECT_FALSE(report.files_changed);
}

struct ProgressCase {
    bool main_window_visible;
    std::size_t ibd_count;
    Names widths; // set after each IBD, in order
};

class EnablePresetProgress : public ::testing::TestWithParam<ProgressCase> {};

TEST_P(EnablePresetProgress, YieldsBeforeEachIbdAndSetsOneBarAfterIt) {
    const auto& c = GetParam();
    PresetInstall install;
    fill(install, {"p{", "*", "}"}, c.ibd_count);
    RecordingHost host;
    host.visible = c.main_window_visible;
    OperationReport report;
    enable_preseT(install.state, host, "p", 0, report, OnFileFailure::stop);

    Names expected{"busy 1"};
    for (const auto& width : c.widths) {
        // Each IBD adds a pair, the yield first. One IBD with the window hidden thus gives "busy
        // 1", "yield", "window 720", "busy 0".
        expected.insert(expected.end(), {"yield", width});
    }
    expected.push_back("busy 0");
    EXPECT_EQ(host.calls, expected);
}

// The bars grow in even steps from the first IBD to the last. With five IBDs the main bar goes
// from 0 to 313 by 78.25, rounded, so 156.5 gives 157; the window goes from 180 to 720 by 135. A
// single IBD takes the window straight to 720, and with none no bar is set.
INSTANTIATE_TEST_SUITE_P(
    Bars, EnablePresetProgress,
    ::testing::Values(
        ProgressCase{true, 5, {"main 0", "main 78", "main 157", "main 235", "main 313"}},
        ProgressCase{
            false, 5, {"window 180", "window 315", "window 450", "window 585", "window 720"}},
        ProgressCase{false, 1, {"window 720"}}, ProgressCase{true, 0, {}}));

TEST(EnablePreset, AnIbdThatCannotBeHandledStopsTheRunOrIsPassedOver) {
    // The failing IBD is the second of three. Stopping leaves the bar where the first IBD put it;
    // carrying on sets a bar for the failed one as well, 157 being half of 313 rounded up.
    const struct {
        OnFileFailure on_failure;
        bool last_ibd_written;
        Names widths;
    } cases[] = {
        {OnFileFailure::stop, false, {"main 0"}},
        {OnFileFailure::carry_on, true, {"main 0", "main 157", "main 313"}},
    };
    for (const auto& c : cases) {
        PresetInstall install;
        install.state.custom_dds = {{"rock.dds", false}};
        install.state.preset_lines = {"p{", "rock.dds", "}"};
        install.add_ibd({"rock"});
        install.add_missing_ibd();
        install.add_ibd({"rock"});
        RecordingHost host;
        OperationReport report;
        enable_preseT(install.state, host, "p", 0, report, c.on_failure);

        // Has to end the test if it fails, because the lines below read the first failure.
        ASSERT_EQ(report.failures.size(), 1u);
        EXPECT_EQ(report.failures[0].path, install.state.ibd_files[1]);
        EXPECT_FALSE(report.failures[0].reason.empty());
        // A later failure does not undo a file already changed, whichever way the run goes on.
        EXPECT_EQ(install.names_in(0), Names{"rock__overriden"});
        EXPECT_EQ(install.names_in(2), Names{c.last_ibd_written ? "rock__overriden" : "rock"});
        EXPECT_EQ(host.widths(), c.widths);
        EXPECT_EQ(host.calls.front(), "busy 1");
        // Stopping at a failure must still lift the busy state.
        EXPECT_EQ(host.calls.back(), "busy 0");
    }
}

} // namespace
} // namespace varnwick
