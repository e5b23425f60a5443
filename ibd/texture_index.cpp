#include "ibd/texture_index.h"

namespace varnwick {

std::string base_name(const std::string& file_name) {
    if (file_name.size() <= 4) {
        return {};
    }
    return file_name.substr(0, file_name.size() - 4);
}

TextureIndex::TextureIndex(const std::vector<CustomTexture>& custom_dds) {
    for (std::size_t i = 0; i < custom_dds.size(); ++i) {
        std::string base = base_name(custom_dds[i].name);
        if (base.empty()) {
            continue;
        }
        const int entry = static_cast<int>(i);
        by_name_[base + std::string(override_suffix)].push_back({entry, true});
        by_name_[std::move(base)].push_back({entry, false});
    }
}

const std::vector<TextureMatch>& TextureIndex::find(std::string_view record_name) const {
    static const std::vector<TextureMatch> none;
    const auto found = by_name_.find(record_name);
    return found == by_name_.end() ? none : found->second;
}

} // namespace varnwick
