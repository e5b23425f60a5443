/*
 * Two flags decide who may start: one marks the gate as taken, the other remembers a scan that
 * fell due meanwhile until the holder lets go.
 */
#include "core/operation_gate.h"

#include <utility>

namespace varnwick {

bool OperationGate::reserve() {
    if (reserved_) {
        return false;
    }
    reserved_ = true;
    return true;
}

bool OperationGate::reserve_for_tick(bool busy) {
    // Busy is tested first, so a refused tick leaves the gate free.
    return !busy && reserve();
}

bool OperationGate::release() {
    reserved_ = false;
    return std::exchange(deferred_scan_waiting_, false);
}

bool OperationGate::deferred_scan_falls_due() {
    if (reserved_) {
        deferred_scan_waiting_ = true;
        return false;
    }
    return true;
}

bool OperationGate::may_close(bool busy) const {
    return !reserved_ && !busy;
}

} // namespace varnwick
