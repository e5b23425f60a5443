#pragma once
#include "app/operation_host.h"
#include "app/state.h"
#include "ibd/operation_report.h"

namespace varnwick {

// Ticks every custom texture that some IBD names in the suffixed form.
void scan_ibds(State& state, OperationHost& host, OperationReport& report,
               OnFileFailure on_failure);

} // namespace varnwick
