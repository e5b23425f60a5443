#include "ibd/ibd_table.h"

#include "ibd/texture_index.h"

#include <cstring>
#include <memory>

namespace varnwick {

using namespace ibd_layout;

// Opens the IBD for writing only when a record needs a write, so that a walk
// that writes nothing also works on a file that cannot be written.
class NameWriter {
public:
    NameWriter(const std::string& path, const OpenIbdFile& open, OperationReport& report)
        : path_(path), open_(open), report_(report) {}

    bool failed() const { return failed_; }

    bool write(std::uint64_t offset, std::string_view bytes) {
        if (failed_) {
            return false;
        }
        if (!file_) {
            file_ = open_(path_, "r+b");
            if (!file_->is_open()) {
                return fail();
            }
        }
        return file_->write_at(offset, bytes) || fail();
    }

    void changed() { report_.files_changed = true; }
    void refuse(std::string_view base) { report_.note_refused(base); }

private:
    bool fail() {
        failed_ = true;
        report_.failures.push_back({path_, file_->reason()});
        return false;
    }

    const std::string& path_;
    const OpenIbdFile& open_;
    OperationReport& report_;
    std::unique_ptr<IbdFile> file_;
    bool failed_ = false;
};

bool TableRecord::write_suffixed_name(std::string_view base) {
    if (name_ != base) {
        return false;
    }
    if (base.size() > max_suffixed_base) {
        writer_.refuse(base);
        return false;
    }
    // The suffix less its first byte goes behind the zero byte first, where
    // the name still reads as the plain form, with a zero behind it unless one
    // stands there; then the one byte that replaces the zero turns it into
    // the suffixed form. Whatever part of this reaches the file, the next walk
    // reads one of the two forms, never a torn or unended name.
    const std::size_t length = base.size();
    std::string tail(override_suffix.substr(1));
    if (field_[length + override_suffix.size()] != '\0') {
        tail += '\0';
    }
    std::string head(base);
    head += override_suffix.front();
    if (!writer_.write(name_offset_ + length + 1, tail) || !writer_.write(name_offset_, head)) {
        return false;
    }
    writer_.changed();
    return true;
}

bool TableRecord::write_plain_name(std::string_view base) {
    if (name_.size() != base.size() + override_suffix.size() || !name_.starts_with(base) ||
        !name_.ends_with(override_suffix)) {
        return false;
    }
    // One write whose first changed byte is the new terminating zero: any
    // part of it that reaches the file already ends the name as the plain form.
    std::string bytes(base);
    bytes.append(override_suffix.size(), '\0');
    if (!writer_.write(name_offset_, bytes)) {
        return false;
    }
    writer_.changed();
    return true;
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
                TableRecord texture(writer, block_offset + at + 1,
                                    std::string_view(field, name_field_size), name);
                visit(name, texture);
                if (writer.failed()) {
                    break;
                }
            }
        }
        at += record_size;
    }
}

} // namespace varnwick
