#pragma once
// Bringing an IBD in line with the checklist's ticks.
#include "core/operation_host.h"
#include "ibd/binary_file.h"
#include "ibd/ibd_file.h"
#include "ibd/operation_report.h"
#include "ibd/texture_index.h"

#include <string>

namespace varnwick {

// Brings one IBD in line with the ticks of custom_dds, from which `writes` is
// built once the ticks are set; `open` opens the file (a dry run's opener
// writes nothing).
void sync_ibd_with_ticks(const std::string& path, const WriteIndex& writes, OperationHost& host,
                         OperationReport& report, const OpenIbdFile& open = open_binary_file);

} // namespace varnwick
