#include "ibd/ibd_sync.h"

#include "ibd/ibd_table.h"

namespace varnwick {

namespace {

// The sync's visit of one IBD's records; the index's look at the name fields
// passes over most records that need no write before their names' ends are
// found.
class SyncRecords {
public:
    explicit SyncRecords(const WriteIndex& writes) : writes_(writes) {}

    bool may_name(const char* field) const { return writes_.may_need_write(field); }

    void operator()(std::string_view name, TableRecord& record) const {
        const WriteIndex::Write* write = writes_.write_for(name);
        if (write == nullptr) {
            return;
        }
        if (write->form == NameWrite::suffix_on) {
            record.write_suffixed_name(name);
        } else {
            record.write_plain_name(name.substr(0, name.size() - override_suffix.size()));
        }
        if (record.written()) {
            writes_.note_written(*write);
        }
    }

private:
    const WriteIndex& writes_;
};

} // namespace

void sync_ibd_with_ticks(const std::string& path, const WriteIndex& writes, OperationHost& host,
                         OperationReport& report, const OpenIbdFile& open) {
    walk_ibd_table(path, host, report, SyncRecords(writes), open);
}

} // namespace varnwick
