// The interactive mode, end to end: the main window as laid out, the deferred
// reference scan, ticks given the way a user gives them, the preset spots,
// the busy state and the close spot.
#include "presets/messages.h"

#include "tests/e2e/checklist.h"
#include "tests/e2e/checklist_look.h"
#include "tests/e2e/message_box.h"
#include "tests/e2e/name_fields.h"
#include "tests/e2e/program.h"
#include "tests/e2e/sample_expectations.h"
#include "tests/e2e/sample_game.h"
#include "tests/e2e/screen_shot.h"
#include "tests/e2e/varnwick_windows.h"
#include "tests/support/ibd_builder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <fstream>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace varnwick::e2e {
namespace {

// The install as written after every record of `base`, in every table, has
// been put into one form.
Tree with_every_record_of(const SampleGame& game, const std::string& base, bool suffixed) {
    return with_overrides(game.before(), game.layout(), {base},
                          suffixed ? std::set{base} : std::set<std::string>{});
}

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
        // It is shown once the start-up sequence has built its checklist, and
        // stays shown.
        ASSERT_TRUE(poll_until([&] { return main.visible(); }, 60s, 2ms))
            << "the main window was not shown";
    }

    Checklist checklist() const { return Checklist(*program, main.child(layout::id_checklist)); }

    long operations_ended() const { return probe_count(main, probe::ask_operations_ended); }
    long tick_changes() const { return probe_count(main, probe::ask_tick_changes); }

    // The deferred scan has ended once the program has ended its first
    // operation and is idle: both stay until the test gives input.
    void wait_for_reference_scan(Millis bound = 120s) {
        const bool ended = poll_until(
            [&] { return no_box() && operations_ended() >= 1 && program_idle(main); }, bound, 20ms);
        const auto list = checklist();
        ASSERT_TRUE(ended) << "the reference scan did not end: program "
                           << (program->running() ? "running" : "ended") << ", "
                           << operations_ended() << " operations ended, " << list.count()
                           << " entries, " << (list.enabled() ? "enabled" : "disabled")
                           << ", current " << list.current() << ", ticks "
                           << ::testing::PrintToString(list.ticks());
    }

    // Waits until the program has handled the input given so far and has
    // ended what it started, with no box up.
    void settle_after_input() {
        const auto settled = settle(*program, main);
        if (settled == Settled::box) {
            no_box(); // names and answers it
        }
        ASSERT_EQ(settled, Settled::idle) << "the program did not become idle again";
    }

    // Once the input given so far is handled and its operation has ended, the
    // install holds `expected`.
    void expect_install_becomes(const Tree& expected) {
        settle_after_input();
        EXPECT_TRUE(checklist().enabled());
        EXPECT_EQ(describe_differences(expected, game->now()), "");
    }

    // For actions that should change nothing: once the program has handled
    // them and is idle, nothing has changed.
    void expect_install_stays(const Tree& expected) { expect_install_becomes(expected); }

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
};

TEST_F(InteractiveMode, WindowsAreLaidOutAsDrawnWithTheSpotsTooltips) {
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
        Rect at;             // relative to the main window
        const char* tooltip; // empty for none
    };
    const Element elements[] = {
        {layout::id_checklist, "SysListView32", {37, 63, 257, 289}, ""},
        {layout::id_help_spot,
         "VarnwickSpot",
         {11, 11, 25, 25},
         "Crossmark means enabled (override)."},
        {layout::id_close_spot, "VarnwickSpot", {313, 7, 16, 9}, ""},
        {layout::id_enable_spot, "VarnwickSpot", {301, 40, 17, 17}, "Click to enable preset"},
        {layout::id_disable_spot, "VarnwickSpot", {301, 64, 17, 17}, "Click to disable preset"},
        {layout::id_main_bar, "VarnwickBar", {8, 357, 313, 7}, ""},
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
        EXPECT_EQ(tooltip_text(*program, main, control), e.tooltip) << "control " << e.id;
    }
    EXPECT_EQ(tooltip_tool_count(*program), 3);
    const auto selector = main.child(layout::id_preset_selector);
    ASSERT_TRUE(selector);
    EXPECT_TRUE(is_drop_down_list(selector));
    EXPECT_EQ(selector.screen_rect().left - frame.left, 165);
    EXPECT_EQ(selector.screen_rect().top - frame.top, 40);
    EXPECT_EQ(selector.screen_rect().width, 129);
    // Closed, it is as tall as the table says, and its field still has room
    // for a line of its 13-pixel font.
    EXPECT_EQ(selector.screen_rect().height, 21);
    EXPECT_GE(selector_field_height(selector), 13);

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

    const std::optional<Window> box = wait_for_message_box(*program);
    ASSERT_TRUE(box) << "no box about the length of Presets.ini";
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

// The caption together with the number of marquee steps it belongs to: read
// between two answers of the step count that agree, so no step came between.
struct CaptionSeen {
    long steps;
    std::string caption;
    std::chrono::steady_clock::time_point asked, answered;
};

std::optional<CaptionSeen> caption_seen(const Window& main) {
    const auto asked = std::chrono::steady_clock::now();
    const long before = probe_count(main, probe::ask_marquee_steps);
    auto caption = main.text();
    const long after = probe_count(main, probe::ask_marquee_steps);
    if (before < 0 || before != after) {
        return std::nullopt;
    }
    return CaptionSeen{before, std::move(caption), asked, std::chrono::steady_clock::now()};
}

TEST_F(InteractiveMode, CaptionStartsAsVarnwickThenScrollsTwoCharactersATick) {
    // The caption at creation: read from the system at the first sight of the
    // window, which comes during the start-up sequence, before any marquee
    // step can be served. A look that came later than the first step (a
    // driver held up for longer than the start-up and a step) cannot tell, and
    // is tried again with a new start.
    std::vector<std::string> first_looks;
    for (int attempt = 0; attempt < 3 && (first_looks.empty() || first_looks.back() != "Varnwick");
         ++attempt) {
        program.reset();
        game.emplace();
        program.emplace(command_line_for(""), game->root());
        main = program->wait_for_window(main_window_class, 60s);
        ASSERT_TRUE(main) << "no main window appeared";
        // Empty only while the window is being made, before it has its caption.
        std::string look;
        poll_until([&] { return !(look = main.caption_now()).empty(); }, 10s, 1ms);
        first_looks.push_back(look);
    }
    EXPECT_EQ(first_looks.back(), "Varnwick")
        << "first looks: " << ::testing::PrintToString(first_looks);

    // Then each step takes two characters off the initial marquee text.
    const std::string head =
        std::string(5, ' ') + "Scanning files....." + std::string(19, ' ') + "- - -|Varnwick|- - -";
    std::vector<CaptionSeen> seen;
    poll_until(
        [&] {
            if (auto look = caption_seen(main);
                look && look->steps > 0 && (seen.empty() || look->steps != seen.back().steps)) {
                seen.push_back(std::move(*look));
            }
            return !seen.empty() && seen.back().steps >= seen.front().steps + 10;
        },
        60s, 5ms);
    ASSERT_GE(seen.size(), 2u);
    ASSERT_GE(seen.back().steps, seen.front().steps + 10) << "the caption stopped scrolling";
    for (std::size_t i = 0; i < seen.size(); ++i) {
        const auto k = static_cast<std::size_t>(seen[i].steps);
        if (2 * k < head.size()) {
            EXPECT_EQ(seen[i].caption.rfind(head.substr(2 * k), 0), 0u)
                << "step " << k << ": " << seen[i].caption;
        }
        if (i > 0) {
            const auto taken = 2 * (k - static_cast<std::size_t>(seen[i - 1].steps));
            EXPECT_EQ(seen[i].caption, seen[i - 1].caption.substr(taken)) << "step " << k;
        }
    }
    // The steps after the first one seen were served at least a 250 ms
    // interval apart (a late tick is not followed by an early one); loosely,
    // not faster than a step per 150 ms. A loaded machine only spreads them.
    const auto steps = seen.back().steps - seen.front().steps;
    EXPECT_GE(seen.back().answered - seen.front().asked, (steps - 1) * 150ms);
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
    int twin = -1; // another entry of the same base name, which takes the same tick
    bool tables_agree = true;
};

void PrintTo(const TickCase& c, std::ostream* out) {
    *out << c.label;
}

class InteractiveTick : public InteractiveMode, public ::testing::WithParamInterface<TickCase> {};

TEST_P(InteractiveTick, SetsEveryRecordOfTheTextureToTheTicksFormAndBackAgain) {
    const auto& c = GetParam();
    start();
    wait_for_reference_scan();
    const auto list = checklist();
    const int entry = entry_of(c.entry);
    const bool was_ticked = list.ticked(entry);
    const std::string base = base_of(c.entry);

    const long operations_before = operations_ended();
    list.tick_like_a_user(entry, c.way);
    expect_install_becomes(with_every_record_of(*game, base, !was_ticked));
    EXPECT_EQ(operations_ended(), operations_before + 1);
    EXPECT_EQ(list.ticked(entry), !was_ticked);
    EXPECT_EQ(list.current(), entry);
    if (c.twin >= 0) {
        EXPECT_EQ(list.ticked(c.twin), !was_ticked);
    }

    // Where the tables agreed, the tick back gives the zero-padded name
    // fields their bytes of before.
    list.tick_like_a_user(entry, c.way);
    expect_install_becomes(with_every_record_of(*game, base, was_ticked));
    if (c.tables_agree) {
        EXPECT_EQ(describe_differences(game->before(), game->now()), "");
    }
    EXPECT_EQ(list.ticked(entry), was_ticked);
    if (c.twin >= 0) {
        EXPECT_EQ(list.ticked(c.twin), was_ticked);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Ways, InteractiveTick,
    ::testing::Values(TickCase{"click_on_an_unticked_box", "Rock_Wall01.dds",
                               TickWay::click_on_box},
                      // One table names it suffixed, another plain: the untick makes every
                      // record plain, the tick back every record suffixed.
                      TickCase{"keys_on_a_ticked_entry", "Neon_Sign_Bar.DDS",
                               TickWay::arrow_keys_and_space, -1, false},
                      TickCase{"click_on_one_of_two_entries_of_a_name", "HUD_Font_Large.dds",
                               TickWay::click_on_box, 2}),
    [](const auto& c) { return std::string(c.param.label); });

// The program draws the checklist's rows itself: each box shows its entry's
// tick and the current entry has its bar, after the scan and after a tick.
TEST_F(InteractiveMode, EntriesShowTheirTicksAndTheCurrentEntry) {
    start();
    wait_for_reference_scan();
    const auto list = checklist();
    auto ticks = ticks_for(sample_overridden);
    EXPECT_EQ(look_differences_once_drawn(list, ticks, 0), "");

    const int entry = entry_of("Rock_Wall01.dds");
    list.tick_like_a_user(entry, TickWay::click_on_box);
    settle_after_input();
    ticks[static_cast<std::size_t>(entry)] = !ticks[static_cast<std::size_t>(entry)];
    EXPECT_EQ(look_differences_once_drawn(list, ticks, entry), "");
}

// Twins, entries of one base name, carry one tick. Each case ticks or
// unticks one twin with a click on its box and then the other way with a
// click on the box of the twin named next (the same one or the other): both
// boxes show each change, and every record of the texture, in every table,
// ends in the form the tick asks for. On the variant install the tables
// disagree about HUD_Font_Large (suffixed in one, plain in another) and
// Rock_Wall01.dds has the twin Rock_Wall01.DDS.
struct TwinCase {
    const char* label;
    bool variant;
    std::string texture;      // the base name
    std::vector<int> entries; // the twins, in list order
    int first_click;          // an index into `entries`
    int second_click;
};

void PrintTo(const TwinCase& c, std::ostream* out) {
    *out << c.label;
}

class InteractiveTwins : public InteractiveMode, public ::testing::WithParamInterface<TwinCase> {
protected:
    // The checklist of the install the case runs on.
    static const std::vector<std::string>& checklist_of(const TwinCase& c) {
        return c.variant ? sample_variant_checklist : sample_checklist;
    }
};

TEST_P(InteractiveTwins, ATickOfEitherTwinShowsOnBothAndSetsEveryRecord) {
    const auto& c = GetParam();
    start({.disagreeing_twins = c.variant, .lf_presets = c.variant});
    wait_for_reference_scan();
    const auto list = checklist();
    const auto& names = checklist_of(c);
    ASSERT_EQ(list.texts(), names);
    auto overridden = sample_overridden;
    if (c.variant) {
        overridden.insert("HUD_Font_Large");
    }
    EXPECT_EQ(list.ticks(), ticks_for(overridden, names));

    for (const int click : {c.first_click, c.second_click}) {
        const int entry = c.entries.at(static_cast<std::size_t>(click));
        const bool ticked = !list.ticked(entry);
        if (ticked) {
            overridden.insert(c.texture);
        } else {
            overridden.erase(c.texture);
        }
        const long changes_before = tick_changes();
        const long operations_before = operations_ended();
        list.click_check_box(entry);
        // Every record of the other textures stays as it was.
        expect_install_becomes(with_every_record_of(*game, c.texture, ticked));
        // The twin's tick, which the program set, came back as no tick of the user.
        EXPECT_EQ(tick_changes(), changes_before + 1);
        EXPECT_EQ(operations_ended(), operations_before + 1);
        for (const int twin : c.entries) {
            EXPECT_EQ(list.ticked(twin), ticked)
                << "entry " << twin << " after a click on " << entry;
        }
        const auto ticks = ticks_for(overridden, names);
        EXPECT_EQ(list.ticks(), ticks);
        EXPECT_EQ(look_differences_once_drawn(list, ticks, entry), "")
            << "after a click on " << entry;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Clicks, InteractiveTwins,
    ::testing::Values(
        TwinCase{"tick_the_first_untick_the_second", false, "HUD_Font_Large", {1, 2}, 0, 1},
        TwinCase{"tick_the_second_untick_the_first", false, "HUD_Font_Large", {1, 2}, 1, 0},
        TwinCase{"untick_and_tick_twins_the_tables_disagree_about",
                 true,
                 "HUD_Font_Large",
                 {1, 2},
                 1,
                 0},
        TwinCase{
            "twins_with_their_extensions_in_different_case", true, "Rock_Wall01", {6, 7}, 1, 0}),
    [](const auto& c) { return std::string(c.param.label); });

// After "all textures" every record is suffixed: a fresh start's reference
// scan ticks every entry, both twins too, and its boxes show it.
TEST_F(InteractiveMode, ScanAfterAllTexturesTicksEveryTwin) {
    start();
    wait_for_reference_scan();
    apply_preset(main, 1);
    const std::set<std::string> every_texture = bases_of(sample_checklist);
    expect_install_becomes(game->expected_with(every_texture));
    program.reset();

    start_program();
    wait_for_reference_scan();
    const auto list = checklist();
    const std::vector<bool> ticks(sample_checklist.size(), true);
    EXPECT_EQ(list.ticks(), ticks);
    EXPECT_EQ(look_differences_once_drawn(list, ticks, 0), "");
    EXPECT_EQ(describe_differences(game->expected_with(every_texture), game->now()), "");
}

// Only the box and the space bar tick: a click on an entry's name makes the
// entry current and changes no tick and no file.
TEST_F(InteractiveMode, ClickOnAnEntrysNameMakesItCurrentAndTicksNothing) {
    start();
    wait_for_reference_scan();
    const auto list = checklist();
    const int entry = entry_of("Rock_Wall01.dds");
    const auto ticks = list.ticks();
    const long changes = tick_changes();
    list.click_name(entry);
    expect_install_stays(game->before());
    EXPECT_EQ(list.current(), entry);
    EXPECT_EQ(list.ticks(), ticks);
    EXPECT_EQ(tick_changes(), changes);
}

// The list finds entries by typing, as a list view does: a letter makes the
// next entry whose name begins with it current, whatever its case.
TEST_F(InteractiveMode, TypingALetterMakesTheNextEntryOfThatLetterCurrent) {
    start();
    wait_for_reference_scan();
    const auto list = checklist();
    ASSERT_EQ(list.current(), 0);
    const auto ticks = list.ticks();
    list.window().post_key('N');
    expect_install_stays(game->before());
    EXPECT_EQ(list.current(), entry_of("Neon_Sign_Bar.DDS"));
    EXPECT_EQ(list.ticks(), ticks);
}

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
    const long operations_before = operations_ended();
    click_spot(main.child(c.spot));
    if (c.overridden) {
        expect_install_becomes(game->expected_with(*c.overridden));
        EXPECT_EQ(checklist().ticks(), ticks_for(*c.overridden));
    } else {
        expect_install_stays(game->before());
        EXPECT_EQ(checklist().ticks(), ticks_for(sample_overridden));
    }
    // A preset run that stops at once is an operation too; no choice, none.
    EXPECT_EQ(operations_ended(), operations_before + (c.preset >= 0 ? 1 : 0));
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

// While a toggle is busy, neither a tick, nor the enable spot, nor the close
// spot may start anything. The program is held while the input is posted, so
// that all of it waits behind the first tick: it is handled in the busy state
// that the tick turns on, whatever the speed of the machine. Once idle, the
// close spot ends the program.
TEST_F(InteractiveMode, WhileATickRunsNothingElseStartsAndCloseWaitsForIdle) {
    start({.filler_maps = 12, .filler_records = 3000});
    wait_for_reference_scan();
    const auto list = checklist();
    const int first = entry_of("CP_Concrete_Wall01.dds");
    const int second = entry_of("Rock_Wall01.dds");
    const auto flipped =
        with_texture_flipped(game->before(), game->layout(), base_of(checklist_entry_name(first)));
    const bool first_was_ticked = list.ticked(first);
    const bool second_was_ticked = list.ticked(second);
    const auto first_box = list.check_box_point(first);
    const auto second_box = list.check_box_point(second);
    select_preset(main.child(layout::id_preset_selector), 1); // all textures
    const long operations_before = operations_ended();
    const long ticks_before = tick_changes();
    {
        const auto hold = program->hold();
        list.click_at(first_box);
        click_spot(main.child(layout::id_close_spot));
        click_spot(main.child(layout::id_enable_spot));
        list.click_at(second_box);
    }
    settle_after_input();

    EXPECT_TRUE(program->running()) << "the close spot ended the program while it was busy";
    EXPECT_EQ(tick_changes(), ticks_before + 2) << "both ticks should have reached the program";
    EXPECT_EQ(operations_ended(), operations_before + 1)
        << "only the first tick should have started an operation";
    EXPECT_EQ(list.ticked(first), !first_was_ticked);
    EXPECT_EQ(list.ticked(second), second_was_ticked)
        << "the checklist shows a tick that no file has";
    EXPECT_EQ(describe_differences(flipped, game->now()), "");

    click_spot(main.child(layout::id_close_spot));
    const auto code = program->wait_for_exit(60s);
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
    const std::optional<Window> box = wait_for_message_box(*program);
    ASSERT_TRUE(box) << "no box about the name too long for the suffix";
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
