#pragma once
// Built once per operation: from a record name (plain or suffixed form) to the
// custom_dds entries whose base name it names, in list order, so that no
// operation searches the checklist per record. The table is flat (one array of
// slots, the names' bytes back to back), since it is asked once per texture
// record while the IBD bytes stream through the caches.
#include "app/state.h"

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

struct NameMatches {
    std::span<const TextureMatch> entries; // in list order; empty when none
    std::size_t name = 0; // one number per matching name, below TextureIndex::name_count()
};

class TextureIndex {
public:
    explicit TextureIndex(const std::vector<CustomTexture>& custom_dds);

    NameMatches find(std::string_view record_name) const;
    std::size_t name_count() const { return names_.size(); }

private:
    struct Slot {
        std::uint32_t hash = 0;
        std::uint32_t name = 0; // 1 + position in names_; 0 while free
    };
    struct Name {
        std::uint32_t text_at;
        std::uint32_t text_size;
        std::uint32_t first_match;
        std::uint32_t match_count;
    };

    std::uint32_t insert(std::string_view name);
    std::string_view text_of(const Name& name) const {
        return std::string_view(text_).substr(name.text_at, name.text_size);
    }

    std::vector<Slot> slots_; // open addressing, a power of two, at most half full
    std::vector<Name> names_;
    std::string text_;
    std::vector<TextureMatch> matches_; // grouped by name, each group in list order
};

} // namespace varnwick
