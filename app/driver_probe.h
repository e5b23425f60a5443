#pragma once
// What the main window tells a test driver about itself, so that the
// end-to-end tests wait for states that stay instead of catching states that
// pass. Both the program and the driver include this header; nothing else in
// the program uses it, and answering it changes nothing of the program's own.
//
// Sent to the main window with a question as wparam, `message` returns the
// answer. Posted with `pass_barrier`, it counts once it has been handled: the
// program handles posted messages in order, so when the count has grown, all
// the input posted before the barrier has been handled too.
namespace varnwick::probe {

inline constexpr unsigned message = 0x8000 + 0x60; // WM_APP + 0x60

enum Question : unsigned {
    // 1 when no operation runs or waits to run (no box of one is up either)
    // and the checklist is enabled; else 0.
    ask_idle = 1,
    // Operations (reference scan, single texture toggle, preset enable or
    // disable) that have ended since start, each once it is fully over.
    ask_operations_ended = 2,
    // Tick changes of the user that reached the tick handler, whether they
    // started a toggle or were ignored.
    ask_tick_changes = 3,
    // Marquee steps taken since start: ticks of the marquee timer.
    ask_marquee_steps = 4,
    // Barriers handled so far.
    ask_barriers_passed = 5,
    // Posted, not sent: a barrier behind the input posted before it.
    pass_barrier = 6,
    // Waits for another run's turn on the install that operations began.
    ask_lock_waits = 7,
    // Looks at the files on the program's activation that have ended, each
    // once it is fully over, whether they found a change or not; one that
    // found one also counts as an operation (a reference scan).
    ask_looks_ended = 8,
};

} // namespace varnwick::probe
