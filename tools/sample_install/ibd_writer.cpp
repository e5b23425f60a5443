/*
 * Builds an IBD file front to back in one string: the signature, filler up to byte 92, the
 * records, the end record and whatever follows it, with append_record adding each record.
 */
#include "tools/sample_install/ibd_writer.h"

#include <stdexcept>

namespace varnwick::sample {

namespace {

constexpr std::size_t header_size = 92;
constexpr std::size_t record_size = 304;
constexpr std::size_t name_size = 64;

// The result lies between 1 and 251, so filler never contains a zero byte. Position 0 with seed 1
// gives (0 + 13 + 33) % 251 + 1 = 47.
char opaque(std::size_t at, std::uint8_t seed) {
    return static_cast<char>((at * 7 + seed * 13u + 0x21) % 251 + 1);
}

void append_record(std::string& out, std::uint8_t type, const std::string& name,
                   std::uint8_t seed) {
    // At most 63 characters fit, which leaves at least one zero byte to end the name.
    if (name.size() >= name_size) {
        throw std::runtime_error("record name too long: " + name);
    }
    const std::size_t start = out.size();
    out += static_cast<char>(type);
    out += name;
    out.append(name_size - name.size(), '\0');
    for (std::size_t i = 1 + name_size; i < record_size; ++i) {
        out += opaque(start + i, seed);
    }
}

} // namespace

std::string ibd_bytes(const IbdContent& content, std::uint8_t seed) {
    std::string out;
    out.reserve(header_size +
                (content.records.size() + 1 + content.behind_end.size()) * record_size);
    out += content.signature;
    for (std::size_t i = out.size(); i < header_size; ++i) {
        out += opaque(i, seed);
    }
    for (const auto& r : content.records) {
        append_record(out, r.type, r.name, seed);
    }
    // The end record has the texture type and a one-character name that is the marker itself; a
    // marker of 0 leaves the whole field zero.
    append_record(out, texture_record, std::string(1, static_cast<char>(content.end_marker)), seed);
    for (const auto& r : content.behind_end) {
        append_record(out, r.type, r.name, seed);
    }
    return out;
}

} // namespace varnwick::sample
