#include "ibd/ibd_table.h"

#include "ibd/block_name_writes.h"
#include "ibd/texture_index.h"

#include <cstring>
#include <memory>

namespace varnwick {

using namespace ibd_layout;

// Gathers the name writes of the block in memory and makes them when the walk
// is done with the block. Opens the IBD for writing at the first record that
// needs a write, so that a walk that writes nothing also works on a file that
// cannot be written, and one that must write ends right there when it cannot.
class NameWriter {
public:
    NameWriter(const std::string& path, const OpenIbdFile& open, OperationReport& report)
        : path_(path), open_(open), report_(report) {}

    bool failed() const { return failed_; }

    bool suffix_on(std::size_t field, std::size_t base_size) {
        if (!open_for_writing()) {
            return false;
        }
        block_.suffix_on(field, base_size);
        return true;
    }
    bool suffix_off(std::size_t field, std::size_t base_size) {
        if (!open_for_writing()) {
            return false;
        }
        block_.suffix_off(field, base_size);
        return true;
    }
    void refuse(std::string_view base) { report_.note_refused(base); }

    // `block` holds the file's bytes from `block_offset` on.
    bool make_writes(char* block, std::uint64_t block_offset) {
        if (failed_ || block_.empty()) {
            return !failed_;
        }
        const bool written = block_.make(block, [&](std::size_t from, std::size_t size) {
            return file_->write_at(block_offset + from, std::string_view(block + from, size));
        });
        if (!written) {
            return fail();
        }
        report_.note_changed(path_);
        return true;
    }

private:
    bool open_for_writing() {
        if (failed_) {
            return false;
        }
        if (!file_) {
            file_ = open_(path_, "r+b");
            if (!file_->is_open()) {
                return fail();
            }
        }
        return true;
    }

    bool fail() {
        failed_ = true;
        report_.failures.push_back({path_, file_->reason()});
        return false;
    }

    const std::string& path_;
    const OpenIbdFile& open_;
    OperationReport& report_;
    BlockNameWrites block_;
    std::unique_ptr<IbdFile> file_;
    bool failed_ = false;
};

bool TableRecord::write_suffixed_name(std::string_view base) {
    if (written_ || name_ != base) {
        return false;
    }
    if (base.size() > max_suffixed_base) {
        writer_.refuse(base);
        return false;
    }
    written_ = writer_.suffix_on(field_, base.size());
    return written_;
}

bool TableRecord::write_plain_name(std::string_view base) {
    if (written_ || name_.size() != base.size() + override_suffix.size() ||
        !name_.starts_with(base) || !name_.ends_with(override_suffix)) {
        return false;
    }
    written_ = writer_.suffix_off(field_, base.size());
    return written_;
}

namespace {
constexpr std::size_t block_size = header_size + records_per_read * record_size;
} // namespace

void walk_ibd_table(const std::string& path, OperationHost& host, OperationReport& report,
                    const RecordVisit& visit, const OpenIbdFile& open) {
    const std::unique_ptr<IbdFile> file = open(path, "rb");
    const auto report_failure = [&] { report.failures.push_back({path, file->reason()}); };
    if (!file->is_open()) {
        report_failure();
        return;
    }
    // Not zeroed: only bytes read from the file are ever looked at.
    const auto storage = std::make_unique_for_overwrite<char[]>(block_size);
    char* const block = storage.get();
    std::size_t have = file->read(block, block_size);
    if (file->failed()) {
        report_failure();
        return;
    }
    if (have < signature.size() || std::string_view(block, signature.size()) != signature) {
        return;
    }
    bool file_ended = have < block_size;
    NameWriter writer(path, open, report);
    std::uint64_t block_offset = 0; // of block[0] in the file
    std::size_t at = header_size;
    for (;;) {
        host.yield();
        if (at + record_size > have) {
            if (file_ended) {
                break;
            }
            // The records in front of `at` are done with: their writes go now.
            if (!writer.make_writes(block, block_offset)) {
                return;
            }
            std::memmove(block, block + at, have - at);
            block_offset += at;
            have -= at;
            at = 0;
            have += file->read(block + have, block_size - have);
            if (file->failed()) {
                report_failure();
                break;
            }
            file_ended = have < block_size;
            if (record_size > have) {
                break; // the last record is cut short
            }
        }
        const char* record = block + at;
        const auto first_name_byte = static_cast<unsigned char>(record[1]);
        if (first_name_byte == 0 || first_name_byte == 1) {
            break;
        }
        if (static_cast<unsigned char>(record[0]) == texture_type) {
            const char* field = record + 1;
            if (const void* zero = std::memchr(field, 0, name_field_size)) {
                const std::string_view name(
                    field, static_cast<std::size_t>(static_cast<const char*>(zero) - field));
                TableRecord texture(writer, at + 1, name);
                visit(name, texture);
                if (writer.failed()) {
                    return;
                }
            }
        }
        at += record_size;
    }
    writer.make_writes(block, block_offset);
}

} // namespace varnwick
