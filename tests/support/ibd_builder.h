#pragma once
// Builds IBD files from a list of records, so that fixtures read as what they are.
#include <cstdint>
#include <string>
#include <vector>

namespace varnwick::testing {

inline constexpr std::uint8_t texture_type = 8;

struct Record {
    std::uint8_t type = texture_type;
    std::string name;        // written at the start of the 64-byte field
    std::string name_tail{}; // bytes placed right after the name's zero byte (normally none)
};

class IbdBuilder {
public:
    IbdBuilder& texture(const std::string& name);
    IbdBuilder& other(const std::string& name, std::uint8_t type = 3);
    IbdBuilder& record(const Record& r);
    // A record whose whole 64-byte name field is `field` (no zero byte when it is 64 long).
    IbdBuilder& raw_name_field(const std::string& field, std::uint8_t type = texture_type);
    IbdBuilder& end(std::uint8_t first_name_byte = 0);
    IbdBuilder& signature(const std::string& six_bytes);

    // Header, records and end marker as bytes. The header's and records' opaque
    // bytes are filled with a pattern so that stray writes show up.
    std::string bytes() const;

private:
    std::string signature_{"\x01\x00\x00\xC0\x00\x08", 6};
    std::vector<std::string> records_;
};

// The name field of record k: offset 93 + 304 k.
std::size_t name_offset(std::size_t k);
std::string name_field(const std::string& ibd_bytes, std::size_t k);
// The name in record k's field: its bytes before the first zero byte.
std::string record_name(const std::string& ibd_bytes, std::size_t k);

} // namespace varnwick::testing
