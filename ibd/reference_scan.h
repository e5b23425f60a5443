#pragma once
// The reference scan: the ticks read from the IBDs.
#include "core/operation_host.h"
#include "core/state.h"
#include "ibd/operation_report.h"
#include "ibd/texture_index.h"

#include <string>

namespace varnwick {

// Ticks every custom texture that some IBD names in the suffixed form.
void scan_ibds(State& state, OperationHost& host, OperationReport& report,
               OnFileFailure on_failure);

// The scan again, once the files changed under a running checklist: every
// tick is read anew (a texture that no IBD names suffixed any more loses
// its tick), and the current entry stays where the user left it.
void rescan_ibds(State& state, OperationHost& host, OperationReport& report,
                 OnFileFailure on_failure);

// One IBD of the scan, read only: a record ticks the first entry in list order
// that it matches, when it names that entry in the suffixed form, and that
// entry's twins with it, so that twins never disagree. A name met
// again, in the same IBD or a later one of the scan, finds the same first
// entry, so no list of the names already handled is kept: the index answers
// each name once, and the tick it set stays.
void scan_ibd_file(const std::string& path, State& state, TickIndex& index, OperationHost& host,
                   OperationReport& report);

} // namespace varnwick
