#pragma once
// The program's window classes, control IDs and messages.
#include "app/driver_probe.h"
#include "core/layout.h"
#include "tests/e2e/polling.h"
#include "tests/e2e/program.h"
#include "tests/e2e/window.h"

#include <optional>
#include <string>

namespace varnwick::e2e {

inline constexpr const char* main_window_class = layout::main_class_name;
inline constexpr const char* progress_window_class = layout::progress_class_name;

// The current width of a progress bar, in pixels.
int bar_width(const Window& bar);

// The text that the program's tooltips show for `tool`, a control of `main`;
// empty when none of them has the control.
std::string tooltip_text(const Program& program, const Window& main, const Window& tool);
// The number of controls that the program's tooltips have.
int tooltip_tool_count(const Program& program);

// A click on a spot, as the contract says: button down and up inside it.
void click_spot(const Window& spot);

// A drop-down list the user can only pick from, not type into.
bool is_drop_down_list(const Window& selector);
int preset_count(const Window& selector);
std::string preset_text(const Window& selector, int index);
void select_preset(const Window& selector, int index);
int selected_preset(const Window& selector);
// The height of the closed selector's field, where the chosen name shows.
int selector_field_height(const Window& selector);

// The main window's answer to a question of app/driver_probe.h; empty when it
// gave none.
std::optional<long> probe(const Window& main, probe::Question question);
// Idle: no operation runs or waits, no box of one is up, the checklist is enabled.
bool program_idle(const Window& main);
// A count of app/driver_probe.h; -1 when the program gave no answer.
long probe_count(const Window& main, probe::Question question);

// Picks preset `index` in the selector and clicks the enable spot, as a user
// applies a preset; returns once the click has been posted.
void apply_preset(const Window& main, int index);

// What a window has done so far, noted before input that starts an operation.
struct OperationCounts {
    long operations_ended;
    long lock_waits;
};
OperationCounts operation_counts(const Window& main);

// Waits until the operation begun after `before` waits in the busy state for
// another run's turn on the install: one more wait for the install's lock,
// the checklist disabled, no operation ended since. That stays until the
// other run ends. False when it did not come within `bound`.
bool waits_busy_for_another_run(const Window& main, const OperationCounts& before,
                                Millis bound = 60s);

// How a wait for the program to settle ended.
enum class Settled { idle, box, timed_out };

// Waits until the program has handled all the input posted to it before the
// call (a barrier posted behind it has passed), and then until it is idle, or
// until one of its message boxes is up. Both states stay until the driver
// acts, so what the test reads next is what the input led to.
Settled settle(const Program& program, const Window& main, Millis bound = 120s);

// Waits until the program has ended its first operation (the deferred
// reference scan) and is idle; a box that comes up instead is a failure,
// named and answered. True once the scan ended without a box.
bool first_operation_ends_without_box(const Program& program, const Window& main,
                                      Millis bound = 120s);

} // namespace varnwick::e2e
