// Moving the main window by a press on its background, with real pointer
// input through the X server: the window follows the pointer while the button
// is held, whichever button it is, and stays where that button went up while
// the pointer moves on. A press on the progress bar counts as one on the
// background; a press on a spot moves nothing. The same while an operation
// runs.
#include "tests/e2e/checklist.h"
#include "tests/e2e/pointer.h"
#include "tests/e2e/program.h"
#include "tests/e2e/sample_game.h"
#include "tests/e2e/varnwick_windows.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace varnwick::e2e {
namespace {

enum class Where { background, progress_bar, help_spot };

struct Drag {
    const char* label;
    Button button;
    Where where;
    Point by; // from the press to the release
    bool moves;
};

// After each release the pointer moves on this far; a window still glued to
// it would follow.
constexpr Point onward{70, 60};

// Each button on each kind of place. The moves bring the window back near
// where it started, and a move follows every press on a spot: had that press
// moved the window, the window would then stand off by its drag.
const Drag drags[] = {
    {"right on the background", Button::right, Where::background, {60, 40}, true},
    {"right on a spot", Button::right, Where::help_spot, {50, 30}, false},
    {"middle on the background", Button::middle, Where::background, {-60, -40}, true},
    {"middle on the progress bar", Button::middle, Where::progress_bar, {45, -25}, true},
    {"right on the progress bar", Button::right, Where::progress_bar, {-45, 25}, true},
    {"left on the background", Button::left, Where::background, {30, 50}, true},
    {"left on a spot", Button::left, Where::help_spot, {40, 40}, false},
    {"middle on a spot", Button::middle, Where::help_spot, {-40, -40}, false},
    {"left on the progress bar", Button::left, Where::progress_bar, {-30, -50}, true},
};

// Where each press goes, in the main window's coordinates.
Point press_point(Where where) {
    switch (where) {
    case Where::background:
        return {100, 25}; // the title line of the picture
    case Where::progress_bar:
        return {layout::main_bar.left + 150, layout::main_bar.top + 3};
    case Where::help_spot:
        return {layout::help_spot.left + 12, layout::help_spot.top + 12};
    }
    return {};
}

// The pointer stops at the screen's edge: a drag to a point beyond it would
// end short of it, and a press there would land elsewhere.
bool on_screen(Point at) {
    const Size screen = screen_size();
    return at.x >= 0 && at.y >= 0 && at.x < screen.width && at.y < screen.height;
}

class WindowMove : public ::testing::Test {
protected:
    // The pointer goes to the screen's corner, away from the windows of later tests.
    void TearDown() override { move_pointer({0, 0}); }

    // Starts the program on a fresh sample install and waits until the
    // reference scan has ended: the checklist is enabled again, with its
    // first entry made the current one.
    void start(const sample::Options& options = {}) {
        game.emplace(options);
        program.emplace(command_line_for(""), game->root());
        main = program->wait_for_window(main_window_class, 60s);
        ASSERT_TRUE(main) << "no main window appeared";
        // Shown once the start-up sequence has made its controls.
        ASSERT_TRUE(poll_until([&] { return main.visible(); }, 60s, 2ms))
            << "the main window was not shown";
        // The deferred scan has ended once the program has ended its first
        // operation and is idle: both stay until the test gives input.
        ASSERT_TRUE(
            poll_until([&] { return operations_ended() >= 1 && program_idle(main); }, 300s, 20ms))
            << "the reference scan did not end: " << operations_ended() << " operations ended";
        expected = position();
    }

    Checklist checklist() const { return Checklist(*program, main.child(layout::id_checklist)); }
    long operations_ended() const { return probe_count(main, probe::ask_operations_ended); }

    Point position() const {
        const auto frame = main.screen_rect();
        return {frame.left, frame.top};
    }

    // Drags and moves the pointer on; then waits until no move holds the
    // pointer any more and the window stands where the drag should have left
    // it. A move that the release did not end keeps holding the pointer and
    // takes the window on with it.
    void drag_window(const Drag& d) {
        give_drag(d);
        if (!HasFatalFailure()) {
            expect_drag_ended(d);
        }
    }

    // Gives the drag through the X server; the program handles it when its
    // thread gets to it.
    void give_drag(const Drag& d) {
        const Point from = expected + press_point(d.where);
        ASSERT_TRUE(on_screen(from) && on_screen(from + d.by) && on_screen(from + d.by + onward))
            << d.label << ": the drag from " << from.x << "," << from.y
            << " would leave the screen";
        drag(d.button, from, from + d.by, from + d.by + onward);
        if (d.moves) {
            expected = expected + d.by;
        }
    }

    void expect_drag_ended(const Drag& d) {
        const bool settled =
            poll_until([&] { return !capture_holder(main) && position() == expected; }, 60s, 10ms);
        const Point at = position();
        ASSERT_TRUE(settled) << d.label << ": the window is at " << at.x << "," << at.y
                             << " instead of " << expected.x << "," << expected.y
                             << (capture_holder(main) ? ", and the pointer is still held" : "");
    }

    std::optional<SampleGame> game;
    std::optional<Program> program;
    Window main;
    Point expected{}; // where the window should stand
};

TEST_F(WindowMove, EachButtonMovesTheWindowUntilItGoesUp) {
    ASSERT_NO_FATAL_FAILURE(start());
    const auto list = checklist();
    for (const auto& d : drags) {
        drag_window(d);
        if (HasFatalFailure()) {
            return;
        }
        ASSERT_TRUE(list.enabled()) << d.label << ": the drag started an operation";
    }
}

TEST_F(WindowMove, EachButtonMovesTheWindowUntilItGoesUpWhileAnOperationRuns) {
    // Many long maps, so that one toggle looks at the queue many times.
    ASSERT_NO_FATAL_FAILURE(start({.filler_maps = 160, .filler_records = 4000}));
    const auto list = checklist();
    const auto box = list.check_box_point(0);
    for (const auto& d : drags) {
        // The whole drag waits behind a click on a check box, both given
        // while the program is held. Let go, the program takes the click
        // first (posted messages come before input) and starts a toggle, whose
        // first looks at the queue find the drag: it is handled inside the
        // operation however slow the machine is, and meets a pointer that has
        // long moved on, as on a loaded machine.
        const long ended_before = operations_ended();
        {
            const auto hold = program->hold();
            list.click_at(box);
            give_drag(d);
        }
        if (HasFatalFailure()) {
            return;
        }
        expect_drag_ended(d);
        if (HasFatalFailure()) {
            return;
        }
        // Ended operations stay counted.
        ASSERT_TRUE(poll_until(
            [&] { return operations_ended() > ended_before && program_idle(main); }, 300s, 10ms))
            << d.label << ": the toggle did not end";
        ASSERT_EQ(operations_ended(), ended_before + 1)
            << d.label << ": the click should have started one toggle, and the drag none";
        // The program has handled all of the drag by now: a press on a spot
        // that moved the window would show here.
        ASSERT_TRUE(position() == expected && !capture_holder(main))
            << d.label << ": once the toggle had ended, the window was not where the drag left it";
    }
}

} // namespace
} // namespace varnwick::e2e
