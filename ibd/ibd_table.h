#pragma once
// The one walk over an IBD's texture table, shared by the reference scan, the
// single texture toggle and the sync, and the only two writes ever made to an
// IBD. Everything in the file but the signature, the type bytes and the name
// fields is opaque and never written.
#include "core/operation_host.h"
#include "ibd/binary_file.h"
#include "ibd/ibd_file.h"
#include "ibd/name_writer.h"
#include "ibd/operation_report.h"
#include "ibd/zero_bytes.h"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

namespace varnwick {

namespace ibd_layout {
inline constexpr std::string_view signature{"\x01\x00\x00\xC0\x00\x08", 6};
inline constexpr std::size_t header_size = 92;
inline constexpr std::size_t record_size = 304;
inline constexpr std::size_t name_field_size = 64; // right behind the type byte
inline constexpr std::uint8_t texture_type = 8;
// A longer base name plus the suffix would not leave room for the zero byte.
inline constexpr std::size_t max_suffixed_base = 52;
} // namespace ibd_layout

// Each of the walk's reads fills a block of the header's size and this many
// records (about 128 KiB): a block that size is still in the core's own cache
// when the walk looks at its records and when its writes copy it back to the
// file, and a walk reads little of the map data behind its table.
inline constexpr std::size_t records_per_block = 430;

// The texture record a visit is called for, with the two writes it may make to
// it. A visit makes at most one write, and only to a record whose name is the
// form the write expects; any other call writes nothing.
class TableRecord {
public:
    // `field` is where the record's name field stands in the walk's block of
    // the file, `name` its bytes before the first zero byte.
    TableRecord(NameWriter& writer, std::size_t field, std::string_view name)
        : writer_(writer), field_(field), name_(name) {}

    std::string_view name() const { return name_; }

    // "suffix on", for a record named `base`. Refused for a base of more than
    // 52 bytes: the name stays as it is and the base goes to refused_names.
    // Where the byte behind the suffix's place is not zero, a zero is written
    // there too, so that the suffixed name ends where it should. The writes of
    // a block reach the file once the walk is done with the block, two writes
    // for all its names (see block_name_writes.h); a failure then goes to the
    // report, and the walk's result counts only the names that were written.
    void write_suffixed_name(std::string_view base);
    // "suffix off", for a record named `base` followed by the suffix.
    void write_plain_name(std::string_view base);
    // A write of this record was taken (to be made with its block).
    bool written() const { return written_; }

private:
    NameWriter& writer_;
    std::size_t field_;
    std::string_view name_;
    bool written_ = false;
};

// The bytes in front of the first zero byte of a name field, or the whole
// field when it holds none. Eight bytes at a time: asked of every texture
// record, whose names are short.
inline std::size_t name_size(const char* field) {
    for (std::size_t at = 0; at < ibd_layout::name_field_size; at += 8) {
        std::uint64_t word;
        std::memcpy(&word, field + at, 8);
        // The lowest flagged byte is the first zero.
        if (const std::uint64_t zeros = zero_byte_flags(word); zeros != 0) {
            return at + static_cast<std::size_t>(std::countr_zero(zeros)) / 8;
        }
    }
    return ibd_layout::name_field_size;
}

// The bytes of a walk's block. Kept for the next walk when it ends: taken
// anew for each of a pack's IBDs, a block this large would be fresh pages
// from the system each time.
class BlockStorage {
public:
    // The bytes a block holds.
    static constexpr std::size_t size =
        ibd_layout::header_size + records_per_block * ibd_layout::record_size;
    struct alignas(4096) Page {
        char bytes[4096];
    };
    // Every block stands this many bytes past the place that its first byte's
    // file offset has in a page: the system's copy of a read runs at a speed
    // that depends on that distance. Measured on AMD Zen 4: 1 to 31 bytes at
    // half speed or less, none or a multiple of 32 at full speed, and from
    // about 100 to 1,500 bytes (but for multiples of 32) some 15 % faster.
    static constexpr std::size_t read_place = 260;

    BlockStorage();
    ~BlockStorage();
    BlockStorage(const BlockStorage&) = delete;
    BlockStorage& operator=(const BlockStorage&) = delete;

    // Where a block that starts at the file's byte `offset` stands.
    char* block_for(std::uint64_t offset) const {
        return reinterpret_cast<char*>(pages_.get()) + place_in_page(offset);
    }
    // How far into its page a read of the file's byte `offset` puts that byte.
    static std::size_t place_in_page(std::uint64_t offset) {
        return static_cast<std::size_t>((read_place + offset) % sizeof(Page));
    }
    // The pages that hold `bytes` bytes read to any place in the first.
    static constexpr std::size_t pages_for(std::size_t bytes) { return bytes / sizeof(Page) + 2; }

private:
    std::unique_ptr<Page[]> pages_;
};

// An IBD's table, a block of it at a time, and the writes of the walk over
// it. A failure to open, read or write goes to the report.
class TableBlocks {
public:
    TableBlocks(const std::string& path, OperationReport& report, const OpenIbdFile& open);

    // The file opened, was read and starts with the signature.
    bool holds_table() const { return holds_table_; }
    const char* block() const { return block_; }
    NameWriter& writer() { return writer_; }
    // A whole record starts at `at` in the block.
    bool holds_record(std::size_t at) const { return at + ibd_layout::record_size <= have_; }

    // Makes the writes of the records in front of `at`, keeps the block's
    // bytes from `at` on and reads on behind them; `at` is then 0. False when
    // no whole record follows: the file ended, or a read or a write failed.
    bool read_on(std::size_t& at);
    // Makes the last block's writes.
    void finish() { writer_.make_writes(block_, block_offset_); }

private:
    void report_failure();

    const std::string& path_;
    OperationReport& report_;
    std::unique_ptr<IbdFile> file_;
    BlockStorage storage_;
    std::size_t have_ = 0;
    bool file_ended_ = false;
    bool holds_table_ = false;
    std::uint64_t block_offset_ = 0; // of block()[0] in the file
    char* block_ = storage_.block_for(0);
    NameWriter writer_;
};

// Calls `visit(name, record)` for each texture record of the IBD at `path`,
// in table order, with a yield before each record. A visit that has
// `may_name(field)` is called only for the records whose 64-byte name field
// that look lets through: false only where the visit would do nothing. A
// file without the signature is left alone and nothing is reported. A record
// whose name field holds no zero byte, or that the end of the file cuts
// short, is not visited. A file that cannot be opened, read or written goes
// to report.failures and the walk ends there. Gives the names whose writes
// were made. `open` opens the file; the tests give files of their own. A
// template, so that the few steps taken for every record are not calls.
template <typename Visit>
WrittenNames walk_ibd_table(const std::string& path, OperationHost& host, OperationReport& report,
                            Visit&& visit, const OpenIbdFile& open = open_binary_file) {
    using namespace ibd_layout;
    TableBlocks table(path, report, open);
    if (!table.holds_table()) {
        return {};
    }
    for (std::size_t at = header_size;; at += record_size) {
        host.yield();
        if (!table.holds_record(at) && !table.read_on(at)) {
            break;
        }
        const char* record = table.block() + at;
        const auto first_name_byte = static_cast<unsigned char>(record[1]);
        if (first_name_byte == 0 || first_name_byte == 1) {
            break;
        }
        const bool texture_record = static_cast<unsigned char>(record[0]) == texture_type;
        if constexpr (requires { visit.may_name(record + 1); }) {
            // One branch for both looks, which the processor rarely guesses
            // wrong: where texture and other records alternate at random, a
            // branch on the type byte alone is a wrong guess every few records.
            if (!texture_record | !visit.may_name(record + 1)) {
                continue;
            }
        } else if (!texture_record) {
            continue;
        }
        const std::size_t size = name_size(record + 1);
        if (size == name_field_size) {
            continue;
        }
        const std::string_view name(record + 1, size);
        TableRecord texture(table.writer(), at + 1, name);
        visit(name, texture);
        if (table.writer().failed()) {
            return table.writer().written();
        }
    }
    table.finish();
    return table.writer().written();
}

} // namespace varnwick
