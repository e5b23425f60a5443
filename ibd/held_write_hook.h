#pragma once
// A test's way to hold a run between two name writes, so that another run can
// be started while the first has written only part of a block.
namespace varnwick {

// The test-only environment variable: a folder outside the game's. Unset (as
// in every player's run) the hook does nothing.
inline constexpr const char* held_write_variable = "VARNWICK_TEST_HOLD_AFTER_WRITE";
inline constexpr const char* held_write_held_file = "held"; // made when the run stops
inline constexpr const char* held_write_go_file = "go";     // made by the test to let it go on

// Called after each name write that reached the system. With the variable
// set, the first call of the process makes the file `held` in its folder and
// then waits, without end, until the file `go` is there; every later call
// returns at once.
void after_name_write();

} // namespace varnwick
