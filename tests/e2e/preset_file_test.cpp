// Where the program finds Presets.ini, end to end: a name that matches no
// preset gets a box that names the file and its presets; started in another
// folder, the program reads the Presets.ini beside it; with none anywhere it
// says where it looked, in the command line's box and in the window's.
#include "tests/e2e/checklist.h"
#include "tests/e2e/command_line_watch.h"
#include "tests/e2e/message_box.h"
#include "tests/e2e/program.h"
#include "tests/e2e/sample_game.h"
#include "tests/e2e/varnwick_windows.h"
#include "tests/support/command_line_cases.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace varnwick::e2e {
namespace {

namespace fs = std::filesystem;

// A copy of varnwick.exe in a folder of its own, with the sample's
// Presets.ini beside it or none, and an empty folder to start it in, as a
// shortcut whose "Start in" lies elsewhere starts it. The copy is the program
// that the tests here start.
class ProgramElsewhere {
public:
    ProgramElsewhere(const SampleGame& game, bool presets_beside)
        : original_(varnwick_exe()), folder_(temp_.path() / "Varnwick"),
          elsewhere_(temp_.path() / "Elsewhere") {
        fs::create_directories(folder_);
        fs::create_directories(elsewhere_);
        fs::copy_file(original_, folder_ / "varnwick.exe");
        if (presets_beside) {
            fs::copy_file(game.root() / "Presets.ini", folder_ / "Presets.ini");
        }
        set_varnwick_exe((folder_ / "varnwick.exe").string());
    }
    ~ProgramElsewhere() { set_varnwick_exe(original_); }
    ProgramElsewhere(const ProgramElsewhere&) = delete;
    ProgramElsewhere& operator=(const ProgramElsewhere&) = delete;

    const fs::path& folder() const { return folder_; }
    const fs::path& elsewhere() const { return elsewhere_; }

private:
    testing::TempDir temp_;
    std::string original_;
    fs::path folder_;
    fs::path elsewhere_;
};

CommandLineRun run_to_the_end(const std::string& arguments, const fs::path& folder) {
    const Program program(command_line_for(arguments), folder);
    return watch_until_exit(program, 120s);
}

// Exit code 2 stays; the box names the name as matched (in lower case), the
// file read and its presets; "silent" still shows nothing.
TEST(PresetFile, ANameThatMatchesNoPresetGetsABoxThatNamesTheFileAndItsPresets) {
    const SampleGame game;
    const auto run = run_to_the_end("City Lihgts", game.root());
    ASSERT_TRUE(run.exit_code.has_value()) << "the program did not end";
    EXPECT_EQ(*run.exit_code, 2u);
    const auto box =
        testing::no_such_preset_box("city lihgts", (game.root() / "Presets.ini").string());
    EXPECT_EQ(run.boxes, (std::vector<BoxSeen>{{box.title, box.text}}));

    const auto silent = run_to_the_end("City Lihgts silent", game.root());
    ASSERT_TRUE(silent.exit_code.has_value()) << "the program did not end";
    EXPECT_EQ(*silent.exit_code, 2u);
    EXPECT_EQ(silent.boxes, std::vector<BoxSeen>{});
    EXPECT_EQ(describe_differences(game.before(), game.now()), "");
}

// Started in a folder without Presets.ini, the program reads the one beside
// it: the preset runs, its box is the one it always was.
TEST(PresetFile, StartedElsewhereTheCommandLineReadsThePresetsBesideTheProgram) {
    const SampleGame game;
    const ProgramElsewhere copy(game, true);
    const auto run = run_to_the_end("city lights", copy.elsewhere());
    ASSERT_TRUE(run.exit_code.has_value()) << "the program did not end";
    EXPECT_EQ(*run.exit_code, 0u);
    const auto applied = testing::applied_box("city lights");
    EXPECT_EQ(run.boxes, (std::vector<BoxSeen>{{applied.title, applied.text}}));
    EXPECT_EQ(
        describe_differences(game.expected_with(testing::sample_sets::city_lights_on), game.now()),
        "");
    EXPECT_TRUE(fs::is_empty(copy.elsewhere()));
}

// With no Presets.ini anywhere: the command line's box says where it looked
// (the current folder, then the program's), and nothing is written.
TEST(PresetFile, WithNoneAnywhereTheCommandLineSaysWhereItLooked) {
    const SampleGame game;
    const ProgramElsewhere copy(game, false);
    const auto run = run_to_the_end("city lights", copy.elsewhere());
    ASSERT_TRUE(run.exit_code.has_value()) << "the program did not end";
    EXPECT_EQ(*run.exit_code, 2u);
    EXPECT_EQ(run.boxes,
              (std::vector<BoxSeen>{
                  {"Varnwick", "No preset is named \"city lights\": no Presets.ini was found, so "
                               "nothing was changed.\r\n\r\nLooked for:\r\n    " +
                                   (copy.elsewhere() / "Presets.ini").string() + "\r\n    " +
                                   (copy.folder() / "Presets.ini").string() +
                                   "\r\n\r\nPut Presets.ini beside varnwick.exe, or start "
                                   "varnwick.exe in the folder that holds it."}}));
    EXPECT_EQ(describe_differences(game.before(), game.now()), "");
}

// The window: with no Presets.ini anywhere a box says so and where it looked,
// then the scan runs and the selector is empty; its tooltip says why.
TEST(PresetFile, WithNoneAnywhereTheWindowSaysWhereItLookedAndGoesOn) {
    const SampleGame game;
    const ProgramElsewhere copy(game, false);
    const Program program(command_line_for(""), copy.elsewhere());
    const auto main = program.wait_for_window(main_window_class, 60s);
    ASSERT_TRUE(main);
    const std::optional<Window> box = wait_for_message_box(program);
    ASSERT_TRUE(box) << "no box about the preset file";
    EXPECT_EQ(read_message_box(*box),
              (BoxSeen{"Varnwick", "No Presets.ini was found, so no presets are "
                                   "offered.\r\n\r\nLooked for:\r\n    " +
                                       (copy.elsewhere() / "Presets.ini").string() + "\r\n    " +
                                       (copy.folder() / "Presets.ini").string() +
                                       "\r\n\r\nPut Presets.ini beside varnwick.exe, then start "
                                       "it again."}));
    EXPECT_EQ(box->owner(), main);
    answer_ok(*box);
    ASSERT_TRUE(first_operation_ends_without_box(program, main)) << "the deferred scan did not end";
    const auto selector = main.child(layout::id_preset_selector);
    EXPECT_EQ(preset_count(selector), 0);
    EXPECT_EQ(tooltip_text(program, main, selector), "No presets: no Presets.ini was found");
    EXPECT_EQ(Checklist(program, main.child(layout::id_checklist)).texts(), sample_checklist);
    click_spot(main.child(layout::id_close_spot));
    EXPECT_EQ(program.wait_for_exit(30s), std::optional<std::uint32_t>(0));
    EXPECT_EQ(describe_differences(game.before(), game.now()), "");
}

// The window started elsewhere offers the presets beside the program, with
// no box, and its selector's tooltip names the file.
TEST(PresetFile, StartedElsewhereTheWindowOffersThePresetsBesideTheProgramAndNamesTheFile) {
    const SampleGame game;
    const ProgramElsewhere copy(game, true);
    const Program program(command_line_for(""), copy.elsewhere());
    const auto main = program.wait_for_window(main_window_class, 60s);
    ASSERT_TRUE(main);
    ASSERT_TRUE(first_operation_ends_without_box(program, main)) << "the deferred scan did not end";
    const auto selector = main.child(layout::id_preset_selector);
    ASSERT_EQ(preset_count(selector), 4);
    EXPECT_EQ(preset_text(selector, 2), "city lights");
    EXPECT_EQ(tooltip_text(program, main, selector), "Presets from " +
                                                         (copy.folder() / "Presets.ini").string() +
                                                         " (the current folder holds none)");
    click_spot(main.child(layout::id_close_spot));
    EXPECT_EQ(program.wait_for_exit(30s), std::optional<std::uint32_t>(0));
}

} // namespace
} // namespace varnwick::e2e
