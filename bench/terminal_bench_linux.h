#pragma once
// The terminal checklist's keys at full-pack scale: from a key to the screen
// drawn again, and from Space to the finished write. The screen is a real
// ncurses screen whose output goes to /dev/null: what a terminal then takes
// to show it is the terminal's.
#include "core/state.h"

#include <benchmark/benchmark.h>

namespace varnwick::bench {

// Each takes the install's catalogue in `state` (not yet scanned).
void terminal_key_down(benchmark::State& run, State state);
void terminal_filter_letter(benchmark::State& run, State state);
void terminal_space_to_written(benchmark::State& run, State state);

} // namespace varnwick::bench
