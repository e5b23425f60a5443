#pragma once
// Built once per operation: from a record name (plain or suffixed form) to the
// custom_dds entries whose base name it names, in list order, so that no
// operation searches the checklist per record.
#include "app/state.h"

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace varnwick {

inline constexpr std::string_view override_suffix = "__overriden";

// A custom texture's file name without its last four characters (the
// extension, in whatever letter case). A name of four characters or fewer has
// an empty base, and an entry with an empty base matches no record.
std::string base_name(const std::string& file_name);

// Lets hashed containers of names be searched with a record's name in place.
struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const {
        return std::hash<std::string_view>{}(name);
    }
};

struct TextureMatch {
    int entry;     // position in custom_dds
    bool suffixed; // the record names the entry in the suffixed form
};

class TextureIndex {
public:
    explicit TextureIndex(const std::vector<CustomTexture>& custom_dds);
    // The entries that a record of this name matches, in list order; empty when none.
    const std::vector<TextureMatch>& find(std::string_view record_name) const;

private:
    std::unordered_map<std::string, std::vector<TextureMatch>, NameHash, std::equal_to<>> by_name_;
};

} // namespace varnwick
