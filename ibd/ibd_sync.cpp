#include "ibd/ibd_sync.h"

#include "ibd/ibd_table.h"

namespace varnwick {

void sync_ibd_with_ticks(const std::string& path, const WriteIndex& writes, OperationHost& host,
                         OperationReport& report) {
    walk_ibd_table(path, host, report, [&](std::string_view name, TableRecord& record) {
        const NameWrite* write = writes.write_for(name);
        if (write == nullptr) {
            return;
        }
        if (*write == NameWrite::suffix_on) {
            record.write_suffixed_name(name);
        } else {
            record.write_plain_name(name.substr(0, name.size() - override_suffix.size()));
        }
    });
}

} // namespace varnwick
