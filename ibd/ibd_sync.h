#pragma once
// Bringing an IBD in line with the checklist's ticks.
#include "core/operation_host.h"
#include "core/state.h"
#include "ibd/operation_report.h"
#include "ibd/texture_index.h"

#include <string>

namespace varnwick {

// Brings one IBD in line with the ticks of custom_dds. `index` is built from
// state.custom_dds once per operation.
void sync_ibd_with_ticks(const std::string& path, const State& state, const TextureIndex& index,
                         OperationHost& host, OperationReport& report);

} // namespace varnwick
