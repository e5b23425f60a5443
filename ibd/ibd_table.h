#pragma once
// The one walk over an IBD's texture table, shared by the reference scan, the
// single texture toggle and the sync, and the only two writes ever made to an
// IBD. Everything in the file but the signature, the type bytes and the name
// fields is opaque and never written.
#include "core/operation_host.h"
#include "ibd/binary_file.h"
#include "ibd/ibd_file.h"
#include "ibd/operation_report.h"

#include <cstddef>
#include <cstdint>
#include <functional>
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

// The walk's first read takes the header and this many records (about 128 KiB):
// few system calls, and the block stays in the cache while it is looked at.
inline constexpr std::size_t records_per_read = 430;

class NameWriter;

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
    // there too, so that the suffixed name ends where it should. True when
    // the write is taken: the writes of a block reach the file once the walk
    // is done with the block, two writes for all its names (see
    // block_name_writes.h); a failure then goes to the report.
    bool write_suffixed_name(std::string_view base);
    // "suffix off", for a record named `base` followed by the suffix.
    bool write_plain_name(std::string_view base);

private:
    NameWriter& writer_;
    std::size_t field_;
    std::string_view name_;
    bool written_ = false;
};

using RecordVisit = std::function<void(std::string_view name, TableRecord& record)>;

// Calls `visit` for each texture record of the IBD at `path`, in table order,
// with a yield before each record. A file without the signature is left alone
// and nothing is reported. A record whose name field holds no zero byte, or
// that the end of the file cuts short, is not visited. A file that cannot be
// opened, read or written goes to report.failures and the walk ends there.
// `open` opens the file; the tests give files of their own.
void walk_ibd_table(const std::string& path, OperationHost& host, OperationReport& report,
                    const RecordVisit& visit, const OpenIbdFile& open = open_binary_file);

} // namespace varnwick
