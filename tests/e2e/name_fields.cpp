/*
 * Predicts the bytes of the IBD tables after texture names gain or lose the suffix. Both tree
 * functions go through one walk over the layout's records, which splits each name into base and
 * form and hands matches to a callback that rewrites the field in place. The offset arithmetic
 * also runs backwards, from a byte position to its record.
 */
#include "tests/e2e/name_fields.h"

#include <cstring>

namespace varnwick::e2e {

namespace {

constexpr std::size_t header_size = 92;
constexpr std::size_t record_size = 304;
const std::size_t suffix_size = std::strlen(suffix);

std::string name_in(const std::string& field) {
    return field.substr(0, field.find('\0'));
}

// The two writes: the base name's bytes, then the suffix or as many zero bytes.
void write_name(std::string& ibd, std::size_t k, const std::string& base, bool suffixed) {
    // Both forms write equally many bytes, so the zeros wipe out an old suffix and the file keeps
    // its length.
    const std::string bytes =
        base + (suffixed ? std::string(suffix) : std::string(suffix_size, '\0'));
    ibd.replace(name_offset(k), bytes.size(), bytes);
}

// Calls `visit(ibd bytes, k, base, suffixed)` for each texture record of the
// tables that names `base` for some base accepted by `wanted`.
template <typename Wanted, typename Visit>
void for_each_record(Tree& tree, const sample::Layout& layout, Wanted wanted, Visit visit) {
    for (const auto& table : layout.tables) {
        auto& ibd = tree.at(table.relative_path);
        for (const auto& record : table.textures) {
            const std::string name = name_in(name_field(ibd, record.index));
            // The suffix counts only if the base before it is wanted; otherwise the whole name is
            // tried as a plain base that happens to end that way.
            const bool suffixed = name.size() > suffix_size && name.ends_with(suffix) &&
                                  wanted(name.substr(0, name.size() - suffix_size));
            const std::string base = suffixed ? name.substr(0, name.size() - suffix_size) : name;
            if (suffixed || wanted(base)) {
                visit(ibd, record.index, base, suffixed);
            }
        }
    }
}

} // namespace

std::size_t name_offset(std::size_t k) {
    // Record 0 has its name at byte 93, record 1 at 397.
    return header_size + 1 + record_size * k;
}

std::string name_field(const std::string& ibd, std::size_t k) {
    return ibd.substr(name_offset(k), name_field_size);
}

std::optional<std::size_t> record_of_name_byte(std::size_t at) {
    if (at <= header_size) {
        return std::nullopt;
    }
    // Byte 93 gives 1 and byte 156 gives 64, both in record 0's name; 157 gives 65 and 396 gives
    // 0, so neither is in a name.
    const std::size_t within = (at - header_size) % record_size;
    if (within < 1 || within > name_field_size) {
        return std::nullopt;
    }
    return (at - header_size) / record_size;
}

std::string base_of(const std::string& file_name) {
    return file_name.substr(0, file_name.size() - 4);
}

std::set<std::string> bases_of(const std::vector<std::string>& file_names) {
    std::set<std::string> out;
    for (const auto& name : file_names) {
        out.insert(base_of(name));
    }
    return out;
}

Tree with_overrides(Tree tree, const sample::Layout& layout, const std::set<std::string>& bases,
                    const std::set<std::string>& overridden) {
    for_each_record(
        tree, layout, [&](const std::string& b) { return bases.contains(b); },
        [&](std::string& ibd, std::size_t k, const std::string& base, bool suffixed) {
            const bool wanted = overridden.contains(base);
            // Fields already in the wanted form keep their exact bytes, padding included.
            if (wanted != suffixed) {
                write_name(ibd, k, base, wanted);
            }
        });
    return tree;
}

Tree with_texture_flipped(Tree tree, const sample::Layout& layout, const std::string& base) {
    for_each_record(
        tree, layout, [&](const std::string& b) { return b == base; },
        [&](std::string& ibd, std::size_t k, const std::string& b, bool suffixed) {
            write_name(ibd, k, b, !suffixed);
        });
    return tree;
}

} // namespace varnwick::e2e
