#include "ibd/ibd_sync.h"

#include "ibd/ibd_table.h"

namespace varnwick {

void sync_ibd_with_ticks(const std::string& path, const State& state, const TextureIndex& index,
                         OperationHost& host, OperationReport& report) {
    walk_ibd_table(path, host, report, [&](std::string_view name, TableRecord& record) {
        // The first matching entry whose tick disagrees with the record's form
        // writes; an entry that agrees does not end the search.
        for (const TextureMatch match : index.find(name)) {
            const bool ticked = state.custom_dds[static_cast<std::size_t>(match.entry)].ticked;
            if (!match.suffixed && ticked) {
                record.write_suffixed_name(name);
                return;
            }
            if (match.suffixed && !ticked) {
                record.write_plain_name(name.substr(0, name.size() - override_suffix.size()));
                return;
            }
        }
    });
}

} // namespace varnwick
