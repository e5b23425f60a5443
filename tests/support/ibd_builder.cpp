/*
 * Builds an IBD image in memory: a 92-byte header, then 304-byte records in the order in which
 * they were added. The adding methods store finished records, bytes() joins them behind the
 * header, and the free functions find names again by the same layout constants. The end marker is
 * stored as a record too, so end() belongs after the last real one.
 */
#include "tests/support/ibd_builder.h"

namespace varnwick::testing {

namespace {
constexpr std::size_t header_size = 92;
constexpr std::size_t record_size = 304;
constexpr std::size_t field_size = 64;

// Cycles through 0xA0 to 0xBE, so a filler byte is never zero; offset 91 gives 0xBD.
char opaque_byte(std::size_t at) {
    return static_cast<char>(0xA0 + at % 31);
}

// Byte 0 is the type, 1 to 64 the zero-padded name field, 65 to 303 filler. Callers cut
// field_bytes to 64, as longer input would overwrite filler.
std::string make_record(std::uint8_t type, const std::string& field_bytes) {
    std::string r(record_size, '\0');
    r[0] = static_cast<char>(type);
    for (std::size_t i = 1 + field_size; i < record_size; ++i) {
        r[i] = opaque_byte(i);
    }
    r.replace(1, field_bytes.size(), field_bytes);
    return r;
}
} // namespace

// Name "AB" with tail "xy" becomes A, B, 0, x, y; whatever exceeds 64 bytes is cut.
IbdBuilder& IbdBuilder::record(const Record& rec) {
    std::string field = rec.name;
    if (!rec.name_tail.empty()) {
        field += '\0';
        field += rec.name_tail;
    }
    records_.push_back(make_record(rec.type, field.substr(0, field_size)));
    return *this;
}

IbdBuilder& IbdBuilder::texture(const std::string& name) {
    return record({texture_type, name});
}

IbdBuilder& IbdBuilder::other(const std::string& name, std::uint8_t type) {
    return record({type, name});
}

IbdBuilder& IbdBuilder::raw_name_field(const std::string& field, std::uint8_t type) {
    records_.push_back(make_record(type, field.substr(0, field_size)));
    return *this;
}

IbdBuilder& IbdBuilder::end(std::uint8_t first_name_byte) {
    records_.push_back(
        make_record(texture_type, std::string(1, static_cast<char>(first_name_byte))));
    return *this;
}

IbdBuilder& IbdBuilder::signature(const std::string& six_bytes) {
    signature_ = six_bytes;
    return *this;
}

std::string IbdBuilder::bytes() const {
    std::string out = signature_;
    for (std::size_t i = out.size(); i < header_size; ++i) {
        out += opaque_byte(i);
    }
    for (const auto& r : records_) {
        out += r;
    }
    return out;
}

// The 1 skips the type byte: record 2 has its name at 93 + 608 = 701.
std::size_t name_offset(std::size_t k) {
    return header_size + 1 + record_size * k;
}

std::string name_field(const std::string& ibd_bytes, std::size_t k) {
    return ibd_bytes.substr(name_offset(k), field_size);
}

// A field without a zero byte is returned whole, all 64 bytes.
std::string record_name(const std::string& ibd_bytes, std::size_t k) {
    const std::string field = name_field(ibd_bytes, k);
    return field.substr(0, field.find('\0'));
}

} // namespace varnwick::testing
