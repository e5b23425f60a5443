#pragma once
// One operation at a time. Operations pump messages while they run, so a
// click, a tick or the deferred scan's timer can arrive in the middle of one;
// the gate says which of them may start. It holds no window: the window asks
// it and does the Win32 side.
namespace varnwick {

class OperationGate {
public:
    // Takes the gate for an operation (or for the start-up boxes, which the
    // deferred scan waits for). False while it is taken: nothing starts.
    bool reserve();
    // A tick of the user's in the checklist: taken like reserve, and never
    // while the busy state is on.
    bool reserve_for_tick(bool busy);
    // The holder is done and the gate is free. True when the deferred scan
    // fell due meanwhile: it is to start now, once.
    [[nodiscard]] bool release();
    // The deferred scan's timer. True when the scan may start at once (it
    // still takes the gate through reserve); while the gate is taken the
    // scan waits for the release instead.
    bool deferred_scan_falls_due();
    // The close spot ends the program only when nothing runs or is reserved
    // and the busy state is off.
    bool may_close(bool busy) const;

private:
    bool reserved_ = false;
    bool deferred_scan_waiting_ = false;
};

} // namespace varnwick
