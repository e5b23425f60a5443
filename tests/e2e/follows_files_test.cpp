// The window follows the files: what another run (the command line of
// varnwick.exe) or a restored backup did while the window was open shows
// once the window comes back to the front, and a click on a tick that had
// gone stale does what the files call for. The twins' folders in the list.
// The Linux program beside the window is driven from
// linux/tests/window_follows_files.sh.
#include "tests/e2e/checklist.h"
#include "tests/e2e/checklist_look.h"
#include "tests/e2e/front.h"
#include "tests/e2e/kept_times.h"
#include "tests/e2e/message_box.h"
#include "tests/e2e/program.h"
#include "tests/e2e/sample_expectations.h"
#include "tests/e2e/sample_game.h"
#include "tests/e2e/varnwick_windows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace varnwick::e2e {
namespace {

std::set<std::string> every_texture() {
    std::set<std::string> bases;
    for (const auto& name : sample_checklist) {
        bases.insert(name.substr(0, name.size() - 4));
    }
    return bases;
}

int entry_of(const std::string& name, const std::vector<std::string>& names = sample_checklist) {
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (names[i] == name) {
            return static_cast<int>(i);
        }
    }
    throw std::invalid_argument(name + " is not in the checklist");
}

class FollowsFiles : public ::testing::Test {
protected:
    void start(const sample::Options& options = {}) {
        game.emplace(options);
        program.emplace(command_line_for(""), game->root());
        main = program->wait_for_window(main_window_class, 60s);
        ASSERT_TRUE(main) << "no main window appeared";
        ASSERT_TRUE(first_operation_ends_without_box(*program, main));
    }
    Checklist checklist() const { return Checklist(*program, main.child(layout::id_checklist)); }

    // A run of varnwick.exe's command line on the same install, to its end.
    void run_command_line(const std::string& text) {
        const Program command_line(command_line_for(text), game->root());
        EXPECT_EQ(command_line.wait_for_exit(120s), 0u) << text;
    }

    // The player turns to another program and back to the window: once the
    // window's look at the files has ended and it is idle again (both stay).
    void come_back_and_wait_for_the_look() {
        const long looks = probe_count(main, probe::ask_looks_ended);
        ASSERT_TRUE(come_back_to_front(main)) << "the window did not come to the front";
        ASSERT_TRUE(poll_until(
            [&] { return probe_count(main, probe::ask_looks_ended) > looks && settled_idle(); },
            120s, 20ms))
            << "the window did not look at the files";
    }
    bool settled_idle() const { return !visible_message_box(*program) && program_idle(main); }

    void settle_after_input() {
        const auto settled = settle(*program, main);
        if (settled == Settled::box) {
            if (const auto box = visible_message_box(*program)) {
                ADD_FAILURE() << "unexpected message box: " << read_message_box(*box);
                answer_ok(*box);
            }
        }
        ASSERT_EQ(settled, Settled::idle) << "the program did not become idle again";
    }

    // The ticks the window holds and draws.
    void expect_ticks_shown(const std::set<std::string>& overridden, int current) {
        const auto ticks = ticks_for(overridden);
        EXPECT_EQ(checklist().ticks(), ticks);
        EXPECT_EQ(look_differences_once_drawn(checklist(), ticks, current), "");
    }
    // Those ticks, and every record of each custom texture in that form.
    void expect_window_shows(const std::set<std::string>& overridden, int current) {
        expect_ticks_shown(overridden, current);
        EXPECT_EQ(describe_differences(game->expected_with(overridden), game->now()), "");
    }

    std::optional<SampleGame> game;
    std::optional<Program> program;
    Window main;
};

TEST_F(FollowsFiles, TheWindowShowsWhatACommandLineRunDidOnceItComesBackToTheFront) {
    start();
    expect_ticks_shown(sample_overridden, 0);
    for (const auto& [preset, overridden] :
         {std::pair{"all textures silent", every_texture()},
          std::pair{"no textures silent", std::set<std::string>{}}}) {
        SCOPED_TRACE(preset);
        run_command_line(preset);
        come_back_and_wait_for_the_look();
        expect_window_shows(overridden, 0);
    }
}

// A click on a box after another run: whether the window has looked at the
// files since or not, the click flips what the files hold, and the boxes show
// the files' state.
TEST_F(FollowsFiles, AClickAfterACommandLineRunFlipsWhatTheFilesHold) {
    start();
    run_command_line("all textures silent");
    const int rock = entry_of("Rock_Wall01.dds");
    checklist().tick_like_a_user(rock, TickWay::click_on_box);
    settle_after_input();
    auto overridden = every_texture();
    overridden.erase("Rock_Wall01");
    expect_window_shows(overridden, rock);
}

// The IBDs written as after "all textures" by a program that keeps each
// file's modification time (as `cp -a` of a backup restores it): nothing but
// the file's change time tells. No window of another program shows, so the
// window has no reason to look before the click: the click on Rock_Wall01's
// box, which shows no tick, still turns the texture off, as the files call for.
TEST_F(FollowsFiles, AClickOnAStaleTickDoesWhatTheFilesCallFor) {
    start();
    const Tree all = game->expected_with(every_texture());
    for (const auto& [path, bytes] : all) {
        const std::filesystem::path file = game->root() / path;
        if (bytes == game->before().at(path)) {
            continue;
        }
        write_keeping_times(file, bytes);
    }
    const int rock = entry_of("Rock_Wall01.dds");
    // Had the window looked meanwhile, the click would be asked the same of it.
    SCOPED_TRACE(checklist().ticked(rock) ? "the box showed the files' tick"
                                          : "the box showed the stale tick");
    checklist().tick_like_a_user(rock, TickWay::click_on_box);
    settle_after_input();
    auto overridden = every_texture();
    overridden.erase("Rock_Wall01");
    expect_window_shows(overridden, rock);
}

// Each twin shows its folder after its name; an entry without a twin shows
// its name alone. The variant install has HUD_Font_Large.dds in english and
// french and Rock_Wall01.dds in Bitmaps beside Rock_Wall01.DDS in
// DynamicallyLoaded.
TEST_F(FollowsFiles, TwinsShowTheFolderTheyLieInAndOtherEntriesTheirNameAlone) {
    start({.disagreeing_twins = true});
    const auto& names = sample_variant_checklist;
    const Checklist list = checklist();
    ASSERT_EQ(list.texts(), names); // the names themselves, whole
    const auto drawn = drawn_entries(list);
    ASSERT_EQ(drawn.size(), names.size());
    const int hud = entry_of("HUD_Font_Large.dds", names); // english, then french
    const std::set<int> twins = {hud, hud + 1, entry_of("Rock_Wall01.dds", names),
                                 entry_of("Rock_Wall01.DDS", names)};
    // Each twin's line reaches further right than any name without a twin
    // that is no longer than the longest twin's name: its folder.
    std::size_t longest_twin = 0;
    for (const int twin : twins) {
        longest_twin = std::max(longest_twin, names[static_cast<std::size_t>(twin)].size());
    }
    int widest_alone = -1;
    for (int k = 0; k < static_cast<int>(names.size()); ++k) {
        if (!twins.contains(k) && names[static_cast<std::size_t>(k)].size() <= longest_twin) {
            widest_alone = std::max(widest_alone, drawn[static_cast<std::size_t>(k)].ink_right);
        }
    }
    ASSERT_GT(widest_alone, 0);
    for (const int twin : twins) {
        SCOPED_TRACE(names[static_cast<std::size_t>(twin)]);
        EXPECT_GT(drawn[static_cast<std::size_t>(twin)].ink_right, widest_alone);
    }
    // One name, two folders: the two lines differ.
    EXPECT_NE(drawn[static_cast<std::size_t>(hud)].name_bar,
              drawn[static_cast<std::size_t>(hud + 1)].name_bar);
}

} // namespace
} // namespace varnwick::e2e
