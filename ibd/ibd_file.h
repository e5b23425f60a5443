#pragma once
// What the table walk needs of an IBD: its bytes from the start in blocks,
// and name bytes written in place. Offsets are 64-bit, since a table may run
// past what a 32-bit offset reaches.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace varnwick {

class IbdFile {
public:
    virtual ~IbdFile() = default;

    virtual bool is_open() const = 0;
    // The system's words for the last failure (opening, reading or writing).
    virtual const std::string& reason() const = 0;
    // The last failure was the system denying access to the file.
    virtual bool access_denied() const = 0;

    // Reads on from where the last read ended, until `size` bytes are in or
    // the file ends; fewer means the end of the file or a failure, which
    // failed() tells apart.
    virtual std::size_t read(char* into, std::size_t size) = 0;
    virtual bool failed() const = 0;

    // Writes `bytes` at `offset` and hands them to the system.
    virtual bool write_at(std::uint64_t offset, std::string_view bytes) = 0;
};

// `mode` is "rb" or "r+b".
using OpenIbdFile =
    std::function<std::unique_ptr<IbdFile>(const std::string& path, const char* mode)>;

} // namespace varnwick
