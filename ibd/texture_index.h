#pragma once
// Built once per operation: from a record name (plain or suffixed form) to the
// custom_dds entries whose base name it names, in list order, so that no
// operation searches the checklist per record. The table is flat and small,
// since it is asked once per texture record while the IBD bytes stream
// through the caches: one slot per name holds all that leads to its bytes
// and its matches.
#include "core/state.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace varnwick {

inline constexpr std::string_view override_suffix = "__overriden";

// Whether `name` ends with the suffix. Asked of every texture record: most
// names end in another letter, which the last byte tells without a compare.
inline bool has_override_suffix(std::string_view name) {
    return name.size() >= override_suffix.size() && name.back() == override_suffix.back() &&
           name.ends_with(override_suffix);
}

// A hash of a name's bytes, four at a time, cheap enough to be taken of every
// texture record on a 32-bit build too.
inline std::uint32_t name_hash(std::string_view name) {
    std::uint32_t hash = 0x9E3779B9u ^ static_cast<std::uint32_t>(name.size());
    const auto mix = [&hash](std::uint32_t word) {
        hash = (hash ^ word) * 0x01000193u;
        hash ^= hash >> 15;
    };
    const char* bytes = name.data();
    std::size_t left = name.size();
    for (; left >= 4; bytes += 4, left -= 4) {
        std::uint32_t word;
        std::memcpy(&word, bytes, 4);
        mix(word);
    }
    std::uint32_t tail = 0;
    for (std::size_t i = 0; i < left; ++i) {
        tail |= std::uint32_t{static_cast<unsigned char>(bytes[i])} << (8 * i);
    }
    mix(tail);
    // The slot and the filter bit are taken from different bits: spread them all.
    hash ^= hash >> 16;
    hash *= 0x85EBCA6Bu;
    hash ^= hash >> 13;
    hash *= 0xC2B2AE35u;
    return hash ^ (hash >> 16);
}

// A custom texture's file name without its last four characters (the
// extension, in whatever letter case). A name of four characters or fewer has
// an empty base, and an entry with an empty base matches no record.
std::string base_name(const std::string& file_name);

struct TextureMatch {
    int entry;     // position in custom_dds
    bool suffixed; // the record names the entry in the suffixed form
};

class TextureIndex {
public:
    explicit TextureIndex(const std::vector<CustomTexture>& custom_dds);

    // The entries that a record of this name matches, in list order; empty when none.
    std::span<const TextureMatch> find(std::string_view record_name) const {
        const std::uint32_t hash = name_hash(record_name);
        if ((filter_[filter_word(hash)] & filter_bit(hash)) == 0) {
            return {};
        }
        return find_in_slots(record_name, hash);
    }

private:
    struct Slot {
        std::uint32_t hash = 0;
        std::uint32_t text_at = 0;
        std::uint32_t first_match = 0;
        std::uint16_t text_size = 0;
        std::uint16_t match_count = 0; // 0 while the slot is free
    };

    Slot& slot_for(std::string_view name, std::uint32_t hash);
    std::span<const TextureMatch> find_in_slots(std::string_view name, std::uint32_t hash) const;
    std::size_t filter_word(std::uint32_t hash) const { return (hash / 64) & (filter_.size() - 1); }
    static std::uint64_t filter_bit(std::uint32_t hash) { return std::uint64_t{1} << (hash % 64); }
    bool holds(const Slot& slot, std::string_view name, std::uint32_t hash) const {
        return slot.hash == hash && slot.text_size == name.size() &&
               std::string_view(text_).substr(slot.text_at, slot.text_size) == name;
    }

    // One bit per hash value modulo its size, set for each name: most record
    // names match no custom texture, and this array, small enough to stay in
    // the cache, answers for them without a look at the slots.
    std::vector<std::uint64_t> filter_;
    std::vector<Slot> slots_;           // open addressing, a power of two, at most half full
    std::string text_;                  // the names' bytes, back to back
    std::vector<TextureMatch> matches_; // grouped by name, each group in list order
};

} // namespace varnwick
