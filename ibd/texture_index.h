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
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace varnwick {

inline constexpr std::string_view override_suffix = "__overriden";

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
    std::span<const TextureMatch> find(std::string_view record_name) const;

private:
    struct Slot {
        std::uint32_t hash = 0;
        std::uint32_t text_at = 0;
        std::uint32_t first_match = 0;
        std::uint16_t text_size = 0;
        std::uint16_t match_count = 0; // 0 while the slot is free
    };

    Slot& slot_for(std::string_view name, std::uint32_t hash);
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
