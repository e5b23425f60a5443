// The interactive mode, end to end: the main window as laid out, the deferred
// reference scan, ticks given the way a user gives them, the preset spots,
// the busy state and the close spot.
#include "app/messages.h"

#include "tests/e2e/checklist.h"
#include "tests/e2e/message_box.h"
#include "tests/e2e/name_fields.h"
#include "tests/e2e/program.h"
#include "tests/e2e/sample_expectations.h"
#include "tests/e2e/sample_game.h"
#include "tests/e2e/varnwick_windows.h"
#include "tests/support/ibd_builder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace varnwick::e2e {
namespace {

std::string checklist_entry_name(int entry) {
    return sample_checklist.at(static_cast<std::size_t>(entry));
}

int entry_of(const std::string& name) {
    for (std::size_t i = 0; i < sample_checklist.size(); ++i) {
        if (sample_checklist[i] == name) {
            return static_cast<int>(i);
        }
    }
    throw std::invalid_argument(name + " is not in the sample checklist");
}

class InteractiveMode : public ::testing::Test {
protected:
    // Starts the program with an empty command line on a fresh sample install.
    void start(const sample::Options& options = {}) {
        game.emplace(options);
        start_program();
    }

    // Starts the program with an empty command line on the install as it stands.
    void start_program() {
        program.emplace(command_line_for(""), game->root());
        main = program->wait_for_window(main_window_class, 60s);
        ASSERT_TRUE(main) << "no main window appeared";
        first_caption = main.text();
        // It is shown once the start-up sequence has built its checklist.
        ASSERT_TRUE(poll_until([&] { return main.visible(); }, 60s, 2ms))
            << "the main window was not shown";
    }

    Checklist checklist() const { return Checklist(*program, main.child(layout::id_checklist)); }

    // The deferred scan has ended when the checklist is enabled again and shows
    // its ticks, or has made its first entry the current one.
    void wait_for_reference_scan(Millis bound = 60s) {
        const auto list = checklist();
        const auto expected = ticks_for(sample_overridden);
        const bool ended = poll_until(
            [&] {
                return no_box() && list.enabled() &&
                       (list.current() == 0 || list.ticks() == expected);
            },
            bound, 20ms);
        ASSERT_TRUE(ended) << "the reference scan did not end: program "
                           << (program->running() ? "running" : "ended") << ", " << list.count()
                           << " entries, " << (list.enabled() ? "enabled" : "disabled")
                           << ", current " << list.current() << ", ticks "
                           << ::testing::PrintToString(list.ticks());
    }

    // Waits until the install holds `expected` and the checklist is enabled,
    // then a little longer, and compares again.
    void expect_install_becomes(const Tree& expected, Millis bound = 60s) {
        const auto list = checklist();
        poll_until([&] { return list.enabled() && game->now() == expected; }, bound, 50ms);
        std::this_thread::sleep_for(300ms);
        EXPECT_TRUE(list.enabled());
        EXPECT_EQ(describe_differences(expected, game->now()), "");
    }

    // For actions that should change nothing: give the program time to do
    // what it should not, then compare.
    void expect_install_stays(const Tree& expected) {
        std::this_thread::sleep_for(1500ms);
        EXPECT_TRUE(checklist().enabled());
        EXPECT_EQ(describe_differences(expected, game->now()), "");
    }

    bool no_box() const {
        const auto box = visible_message_box(*program);
        if (box) {
            ADD_FAILURE() << "unexpected message box: " << read_message_box(*box);
            answer_ok(*box);
        }
        return !box;
    }

    std::optional<SampleGame> game;
    std::optional<Program> program;
    Window main;
    std::string first_caption;
};

TEST_F(InteractiveMode, WindowsAreLaidOutAsDrawn) {
    start();
    wait_for_reference_scan();
    EXPECT_TRUE(main.visible());
    const auto frame = main.screen_rect();
    EXPECT_EQ(frame.width, 331);
    EXPECT_EQ(frame.height, 369);
    EXPECT_TRUE(main.is_bare_popup());
    EXPECT_TRUE(main.has_taskbar_entry());

    struct Element {
        int id;
        const char* class_name;
        Rect at; // relative to the main window
    };
    const Element elements[] = {
        {layout::id_checklist, "SysListView32", {37, 63, 257, 289}},
        {layout::id_help_spot, "VarnwickSpot", {11, 11, 25, 25}},
        {layout::id_close_spot, "VarnwickSpot", {313, 7, 16, 9}},
        {layout::id_enable_spot, "VarnwickSpot", {301, 40, 17, 17}},
        {layout::id_disable_spot, "VarnwickSpot", {301, 64, 17, 17}},
        {layout::id_main_bar, "VarnwickBar", {8, 357, 313, 7}},
    };
    for (const auto& e : elements) {
        const auto control = main.child(e.id);
        ASSERT_TRUE(control) << "no control " << e.id;
        EXPECT_EQ(control.class_name(), e.class_name) << e.id;
        auto r = control.screen_rect();
        r.left -= frame.left;
        r.top -= frame.top;
        EXPECT_EQ(r, e.at) << "control " << e.id << " at " << r.left << "," << r.top << " "
                           << r.width << "x" << r.height;
    }
    const auto selector = main.child(layout::id_preset_selector);
    ASSERT_TRUE(selector);
    EXPECT_TRUE(is_drop_down_list(selector));
    EXPECT_EQ(selector.screen_rect().left - frame.left, 165);
    EXPECT_EQ(selector.screen_rect().top - frame.top, 40);
    EXPECT_EQ(selector.screen_rect().width, 129);

    const auto progress = program->windows_of_class(progress_window_class);
    ASSERT_EQ(progress.size(), 1u);
    EXPECT_FALSE(progress.front().visible());
    const auto box = progress.front().screen_rect();
    EXPECT_EQ(box.width, 738);
    EXPECT_EQ(box.height, 47);
    EXPECT_EQ(box.left, (screen_size().width - 738) / 2);
    EXPECT_EQ(box.top, (screen_size().height - 47) / 2);
    EXPECT_TRUE(progress.front().is_bare_popup());
    EXPECT_TRUE(progress.front().is_tool_window());
}

// A Presets.ini longer than a list holds: the window says so once, then runs
// its reference scan, and offers the presets before the cut.
TEST_F(InteractiveMode, PresetFileLongerThanAListIsNamedOnceAfterStart) {
    game.emplace();
    constexpr std::size_t lines = 32767 + 2;
    std::string presets = "all textures{\r\n*\r\n}\r\n";
    for (std::size_t i = 3; i + 1 < lines; ++i) {
        presets += "comment\r\n";
    }
    presets += "beyond{\r\n";
    std::ofstream(game->root() / "Presets.ini", std::ios::binary) << presets;
    start_program();

    std::optional<Window> box;
    ASSERT_TRUE(
        poll_until([&] { return (box = visible_message_box(*program)).has_value(); }, 60s, 20ms))
        << "no box about the length of Presets.ini";
    const auto seen = read_message_box(*box);
    EXPECT_EQ(seen.title, "Varnwick");
    EXPECT_EQ(
        seen.text.rfind("Presets.ini has 32769 lines, more than the 32767 that can be read.", 0),
        0u)
        << seen.text;
    answer_ok(*box);

    wait_for_reference_scan(); // fails on any further box
    const auto selector = main.child(layout::id_preset_selector);
    ASSERT_EQ(preset_count(selector), 1);
    EXPECT_EQ(preset_text(selector, 0), "all textures");
    auto expected = game->before();
    expected["Presets.ini"] = presets;
    EXPECT_EQ(describe_differences(expected, game->now()), "");
}

TEST_F(InteractiveMode, CaptionStartsAsVarnwickThenScrollsTwoCharactersATick) {
    start();
    std::vector<std::string> captions{first_caption};
    const auto first_step = std::chrono::steady_clock::now();
    poll_until(
        [&] {
            const auto caption = main.text();
            if (caption != captions.back()) {
                captions.push_back(caption);
            }
            return captions.size() >= 10;
        },
        20s, 5ms);
    const auto elapsed = std::chrono::steady_clock::now() - first_step;

    ASSERT_GE(captions.size(), 10u);
    EXPECT_EQ(captions[0], "Varnwick");
    EXPECT_EQ(captions[1].rfind("   Scanning files.....", 0), 0u) << captions[1];
    for (std::size_t i = 2; i < captions.size(); ++i) {
        EXPECT_EQ(captions[i], captions[i - 1].substr(2)) << "step " << i;
    }
    // Nine steps of a 250 ms timer: loosely, not faster than a step per 150 ms.
    EXPECT_GE(elapsed, 9 * 150ms);
}

TEST_F(InteractiveMode, ReferenceScanTicksWhatTheTablesOverrideAndWritesNothing) {
    start();
    wait_for_reference_scan();
    const auto list = checklist();
    EXPECT_EQ(list.texts(), sample_checklist);
    EXPECT_EQ(list.ticks(), ticks_for(sample_overridden));
    EXPECT_EQ(list.current(), 0);
    EXPECT_EQ(bar_width(main.child(layout::id_main_bar)), 313);

    const auto selector = main.child(layout::id_preset_selector);
    std::vector<std::string> presets;
    for (int i = 0; i < preset_count(selector); ++i) {
        presets.push_back(preset_text(selector, i));
    }
    EXPECT_EQ(presets, sample_presets);
    EXPECT_EQ(selected_preset(selector), -1);
    EXPECT_TRUE(selector.enabled());

    EXPECT_EQ(describe_differences(game->before(), game->now()), "");
}

struct TickCase {
    const char* label;
    const char* entry;
    TickWay way;
    int twin = -1; // another entry of the same file name, which keeps its tick
};

void PrintTo(const TickCase& c, std::ostream* out) {
    *out << c.label;
}

class InteractiveTick : public InteractiveMode, public ::testing::WithParamInterface<TickCase> {};

TEST_P(InteractiveTick, FlipsEveryRecordOfTheTextureAndBackAgain) {
    const auto& c = GetParam();
    start();
    wait_for_reference_scan();
    const auto list = checklist();
    const int entry = entry_of(c.entry);
    const bool was_ticked = list.ticked(entry);
    const auto flipped = with_texture_flipped(game->before(), game->layout(), base_of(c.entry));

    list.tick_like_a_user(entry, c.way);
    expect_install_becomes(flipped);
    EXPECT_EQ(list.ticked(entry), !was_ticked);
    EXPECT_EQ(list.current(), entry);
    if (c.twin >= 0) {
        EXPECT_EQ(list.ticked(c.twin), ticks_for(sample_overridden)[c.twin]);
    }

    // Flipping back gives the zero-padded name fields their bytes of before.
    list.tick_like_a_user(entry, c.way);
    expect_install_becomes(game->before());
    EXPECT_EQ(list.ticked(entry), was_ticked);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, InteractiveTick,
    ::testing::Values(
        TickCase{"click_on_an_unticked_box", "Rock_Wall01.dds", TickWay::click_on_box},
        // One table names it suffixed, another plain: each record flips.
        TickCase{"keys_on_a_ticked_entry", "Neon_Sign_Bar.DDS", TickWay::arrow_keys_and_space},
        TickCase{"click_on_one_of_two_entries_of_a_name", "HUD_Font_Large.dds",
                 TickWay::click_on_box, 2}),
    [](const auto& c) { return std::string(c.param.label); });

struct SpotCase {
    const char* label;
    int preset; // -1: none chosen
    int spot;
    std::optional<std::set<std::string>> overridden; // none: nothing written
};

void PrintTo(const SpotCase& c, std::ostream* out) {
    *out << c.label;
}

class InteractiveSpot : public InteractiveMode, public ::testing::WithParamInterface<SpotCase> {};

TEST_P(InteractiveSpot, AppliesOrRemovesTheChosenPreset) {
    const auto& c = GetParam();
    start();
    wait_for_reference_scan();
    const auto selector = main.child(layout::id_preset_selector);
    if (c.preset >= 0) {
        select_preset(selector, c.preset);
        ASSERT_EQ(selected_preset(selector), c.preset);
    }
    click_spot(main.child(c.spot));
    if (c.overridden) {
        expect_install_becomes(game->expected_with(*c.overridden));
        EXPECT_EQ(checklist().ticks(), ticks_for(*c.overridden));
    } else {
        expect_install_stays(game->before());
        EXPECT_EQ(checklist().ticks(), ticks_for(sample_overridden));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Presets, InteractiveSpot,
    ::testing::Values(
        SpotCase{"enable_city_lights", 2, layout::id_enable_spot,
                 std::set<std::string>{"HUD_Font_Large", "Metal_Grate_Floor", "Neon_Sign_Bar",
                                       "Rock_Wall01", "Sky_Cairo_Dusk"}},
        SpotCase{"disable_city_lights", 2, layout::id_disable_spot,
                 std::set<std::string>{"Metal_Grate_Floor", "Sky_Cairo_Dusk"}},
        SpotCase{"enable_no_textures", 0, layout::id_enable_spot, std::set<std::string>{}},
        SpotCase{"disable_no_textures_stops_at_xbrick", 0, layout::id_disable_spot, std::nullopt},
        SpotCase{"nothing_chosen", -1, layout::id_enable_spot, std::nullopt}),
    [](const auto& c) { return std::string(c.param.label); });

// With many long maps a toggle runs for a while; meanwhile the checklist is
// disabled, and neither a tick, nor the enable spot, nor the close spot may
// start anything. Once idle, the close spot ends the program.
TEST_F(InteractiveMode, WhileATickRunsNothingElseStartsAndCloseWaitsForIdle) {
    start({.filler_maps = 40, .filler_records = 4000});
    wait_for_reference_scan(300s);
    const auto list = checklist();
    const int first = entry_of("CP_Concrete_Wall01.dds");
    const int second = entry_of("Rock_Wall01.dds");
    const auto flipped =
        with_texture_flipped(game->before(), game->layout(), base_of(checklist_entry_name(first)));

    list.click_check_box(first);
    ASSERT_TRUE(poll_until([&] { return !list.enabled(); }, 30s, 1ms))
        << "the checklist was not disabled during the toggle";

    select_preset(main.child(layout::id_preset_selector), 1); // all textures
    click_spot(main.child(layout::id_close_spot));
    click_spot(main.child(layout::id_enable_spot));
    const bool second_was_ticked = list.ticked(second);
    list.click_check_box(second);
    // Posted input is handled in order: once the list view has flipped the
    // second box, the program has seen all of it.
    ASSERT_TRUE(poll_until([&] { return list.ticked(second) != second_was_ticked; }, 60s, 1ms));
    ASSERT_FALSE(list.enabled()) << "the toggle ended too soon to test anything; use more maps";

    ASSERT_TRUE(poll_until([&] { return list.enabled(); }, 300s, 20ms));
    std::this_thread::sleep_for(1s);
    EXPECT_TRUE(program->running()) << "the close spot ended the program while it was busy";
    EXPECT_EQ(list.ticked(second), second_was_ticked)
        << "the checklist shows a tick that no file has";
    EXPECT_EQ(describe_differences(flipped, game->now()), "");

    click_spot(main.child(layout::id_close_spot));
    const auto code = program->wait_for_exit(30s);
    ASSERT_TRUE(code.has_value()) << "the close spot did not end the idle program";
    EXPECT_EQ(*code, 0u);
    EXPECT_EQ(describe_differences(flipped, game->now()), "");
}

// A texture whose base name is too long for the suffix, named by one IBD:
// the write is refused, the box says so, and the tick is taken back.
TEST_F(InteractiveMode, TickThatNoIbdCouldFollowIsTakenBack) {
    game.emplace();
    const std::string base = "Zz_Long_Texture_Name_" + std::string(32, 'L'); // 53 bytes
    const std::string texture = "Content/DX2/Bitmaps/" + base + ".dds";
    const std::string map = "Content/DX2/Maps/Zz_Long.ibd";
    const std::string table = testing::IbdBuilder().texture(base).end().bytes();
    std::ofstream(game->root() / texture, std::ios::binary) << "DDS ";
    std::ofstream(game->root() / map, std::ios::binary) << table;
    auto expected = game->before();
    expected[texture] = "DDS ";
    expected[map] = table;
    start_program();
    wait_for_reference_scan();
    const auto list = checklist();
    const int entry = static_cast<int>(sample_checklist.size()); // last by name
    ASSERT_EQ(list.text(entry), base + ".dds");

    list.click_check_box(entry);
    std::optional<Window> box;
    ASSERT_TRUE(
        poll_until([&] { return (box = visible_message_box(*program)).has_value(); }, 60s, 20ms))
        << "no box about the name too long for the suffix";
    const auto seen = read_message_box(*box);
    EXPECT_NE(seen.text.find(phrase_left_alone), std::string::npos) << seen.text;
    EXPECT_NE(seen.text.find(base), std::string::npos) << seen.text;
    answer_ok(*box);
    ASSERT_TRUE(poll_until([&] { return list.enabled(); }, 30s, 20ms));
    EXPECT_FALSE(list.ticked(entry)) << "the checklist shows an override that no file has";
    EXPECT_EQ(describe_differences(expected, game->now()), "");
}

} // namespace
} // namespace varnwick::e2e
