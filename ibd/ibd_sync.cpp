#include "ibd/ibd_sync.h"

#include "ibd/ibd_table.h"

namespace varnwick {

namespace {

// The sync's visit of one IBD's records; the index's look at the name fields
// passes over most records that need no write before their names' ends are
// found.
class SyncRecords {
public:
    SyncRecords(const WriteIndex& writes, OperationReport& report)
        : writes_(writes), report_(&report) {}

    bool may_name(const char* field) const { return writes_.may_need_write(field); }

    void operator()(std::string_view name, TableRecord& record) const {
        const NameWrite* write = writes_.write_for(name);
        if (write == nullptr) {
            return;
        }
        if (*write == NameWrite::suffix_on) {
            record.write_suffixed_name(name);
            if (record.written()) {
                report_->note_texture_written(name, true);
            }
        } else {
            const std::string_view base = name.substr(0, name.size() - override_suffix.size());
            record.write_plain_name(base);
            if (record.written()) {
                report_->note_texture_written(base, false);
            }
        }
    }

private:
    const WriteIndex& writes_;
    OperationReport* report_; // noted from the const visit
};

} // namespace

void sync_ibd_with_ticks(const std::string& path, const WriteIndex& writes, OperationHost& host,
                         OperationReport& report, const OpenIbdFile& open) {
    walk_ibd_table(path, host, report, SyncRecords(writes, report), open);
}

} // namespace varnwick
