#pragma once
#include "app/operation_host.h"
#include "app/state.h"
#include "ibd/operation_report.h"
#include "ibd/texture_index.h"

#include <string>

namespace varnwick {

// Ticks every custom texture that some IBD names in the suffixed form.
void scan_ibds(State& state, OperationHost& host, OperationReport& report,
               OnFileFailure on_failure);

// One IBD of the scan, read only. Each record name counts once per IBD (kept
// in referenced_dds, which the caller empties first) and only for the first
// entry in list order that it matches: that entry is ticked when the record
// names it in the suffixed form.
void scan_ibd_file(const std::string& path, State& state, const TextureIndex& index,
                   OperationHost& host, OperationReport& report);

} // namespace varnwick
