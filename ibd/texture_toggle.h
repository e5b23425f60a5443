#pragma once
#include "app/operation_host.h"
#include "app/state.h"
#include "ibd/operation_report.h"

#include <string>

namespace varnwick {

// The tick handler's work once the checklist is known to be enabled: flips the
// texture of custom_dds[entry] between plain and suffixed form in every IBD.
void toggle_texture(State& state, OperationHost& host, int entry, OperationReport& report,
                    OnFileFailure on_failure);

// Flips every record of `base` in one IBD.
void patch_ibd_entry(const std::string& path, const std::string& base, OperationHost& host,
                     OperationReport& report);

} // namespace varnwick
