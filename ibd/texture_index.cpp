#include "ibd/texture_index.h"

#include <functional>
#include <utility>

namespace varnwick {

namespace {

std::uint32_t hash_of(std::string_view name) {
    return static_cast<std::uint32_t>(std::hash<std::string_view>{}(name));
}

} // namespace

std::string base_name(const std::string& file_name) {
    if (file_name.size() <= 4) {
        return {};
    }
    return file_name.substr(0, file_name.size() - 4);
}

TextureIndex::TextureIndex(const std::vector<CustomTexture>& custom_dds) {
    std::size_t capacity = 16;
    while (capacity < 4 * custom_dds.size()) { // two names per entry, half full
        capacity *= 2;
    }
    slots_.resize(capacity);

    std::vector<std::pair<std::uint32_t, TextureMatch>> found;
    for (std::size_t i = 0; i < custom_dds.size(); ++i) {
        const std::string base = base_name(custom_dds[i].name);
        if (base.empty()) {
            continue;
        }
        const int entry = static_cast<int>(i);
        found.emplace_back(insert(base), TextureMatch{entry, false});
        found.emplace_back(insert(base + std::string(override_suffix)), TextureMatch{entry, true});
    }
    // Group the matches by name; within a group they stay in list order.
    for (const auto& [name, match] : found) {
        ++names_[name].match_count;
    }
    std::uint32_t at = 0;
    for (Name& name : names_) {
        name.first_match = at;
        at += name.match_count;
        name.match_count = 0;
    }
    matches_.resize(at);
    for (const auto& [name, match] : found) {
        Name& group = names_[name];
        matches_[group.first_match + group.match_count++] = match;
    }
}

std::uint32_t TextureIndex::insert(std::string_view name) {
    const std::uint32_t hash = hash_of(name);
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
        Slot& slot = slots_[i];
        if (slot.name == 0) {
            names_.push_back({static_cast<std::uint32_t>(text_.size()),
                              static_cast<std::uint32_t>(name.size()), 0, 0});
            text_ += name;
            slot = {hash, static_cast<std::uint32_t>(names_.size())};
            return slot.name - 1;
        }
        if (slot.hash == hash && text_of(names_[slot.name - 1]) == name) {
            return slot.name - 1;
        }
    }
}

NameMatches TextureIndex::find(std::string_view record_name) const {
    const std::uint32_t hash = hash_of(record_name);
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
        const Slot& slot = slots_[i];
        if (slot.name == 0) {
            return {};
        }
        const Name& name = names_[slot.name - 1];
        if (slot.hash == hash && text_of(name) == record_name) {
            return {std::span(matches_).subspan(name.first_match, name.match_count), slot.name - 1};
        }
    }
}

} // namespace varnwick
