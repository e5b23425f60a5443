#pragma once
// Built once per operation: from a record name (plain or suffixed form) to the
// custom_dds entries whose base name it names, in list order, so that no
// operation searches the checklist per record.
#include "app/state.h"

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace varnwick {

inline constexpr std::string_view override_suffix = "__overriden";

// A custom texture's file name without its last four characters.
std::string base_name(const std::string& file_name);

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
    std::unordered_map<std::string, std::vector<TextureMatch>> by_name_;
};

} // namespace varnwick
