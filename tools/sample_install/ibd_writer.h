#pragma once
// Bytes of an IBD file: the signature, an opaque header and 304-byte records.
#include <cstdint>
#include <string>
#include <vector>

namespace varnwick::sample {

inline constexpr std::uint8_t texture_record = 8;

struct Record {
    std::uint8_t type;
    std::string name; // zero-padded to the 64-byte field
};

struct IbdContent {
    std::vector<Record> records;
    std::uint8_t end_marker = 0;    // first byte of the end record's name field: 0 or 1
    std::vector<Record> behind_end; // records after the end record
    std::string signature{"\x01\x00\x00\xC0\x00\x08", 6};
};

// The opaque bytes follow a pattern that depends on `seed`, so that two files
// differ and a stray write shows.
std::string ibd_bytes(const IbdContent& content, std::uint8_t seed);

} // namespace varnwick::sample
