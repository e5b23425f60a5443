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

// The same drag the other way.
Drag reversed(const Drag& d) {
    Drag back = d;
    back.by = {-d.by.x, -d.by.y};
    return back;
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
        const Point from = expected + press_point(d.where);
        ASSERT_TRUE(on_screen(from) && on_screen(from + d.by) && on_screen(from + d.by + onward))
            << d.label << ": the drag from " << from.x << "," << from.y
            << " would leave the screen";
        drag(d.button, from, from + d.by, from + d.by + onward);
        if (d.moves) {
            expected = expected + d.by;
        }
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
    // Many long maps, so that one toggle outlasts a drag many times over.
    ASSERT_NO_FATAL_FAILURE(start({.filler_maps = 160, .filler_records = 4000}));
    const auto list = checklist();
    const int entry = 0;
    for (const auto& d : drags) {
        // A drag counts when the checklist is disabled before and after it:
        // nothing else starts an operation, so one ran all through the drag.
        // One that an operation's end overtook is done again in the next.
        // A drag done again goes back the other way: done again in one
        // direction, it would take the window off the screen.
        bool inside_operation = false;
        int dragged = 0;
        for (int attempt = 0; attempt < 10 && !inside_operation; ++attempt) {
            if (list.enabled()) {
                // The toggle's busy state passes; the count of ended
                // operations stays. A toggle that ended before it was seen
                // counts as one that the drag would have overtaken.
                const long ended_before = operations_ended();
                list.click_check_box(entry);
                ASSERT_TRUE(poll_until(
                    [&] { return !list.enabled() || operations_ended() > ended_before; }, 60s))
                    << "the toggle did not start";
                if (list.enabled()) {
                    continue;
                }
            }
            drag_window(dragged++ % 2 == 0 ? d : reversed(d));
            if (HasFatalFailure()) {
                return;
            }
            inside_operation = !list.enabled();
        }
        ASSERT_TRUE(inside_operation) << d.label << ": every toggle ended during the drag";
    }
}

} // namespace
} // namespace varnwick::e2e
