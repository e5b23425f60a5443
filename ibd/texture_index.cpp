#include "ibd/texture_index.h"

#include <utility>

namespace varnwick {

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
    filter_.resize(capacity / 8); // eight bits per slot

    // Count each name's matches first, so that each group gets its place.
    std::vector<std::pair<Slot*, TextureMatch>> found;
    const auto add = [&](const std::string& name, TextureMatch match) {
        Slot& slot = slot_for(name, name_hash(name));
        if (slot.match_count++ == 0) {
            slot.text_at = static_cast<std::uint32_t>(text_.size());
            slot.text_size = static_cast<std::uint16_t>(name.size());
            text_ += name;
        }
        found.emplace_back(&slot, match);
    };
    for (std::size_t i = 0; i < custom_dds.size(); ++i) {
        const std::string base = base_name(custom_dds[i].name);
        if (base.empty()) {
            continue;
        }
        const int entry = static_cast<int>(i);
        add(base, {entry, false});
        add(base + std::string(override_suffix), {entry, true});
    }
    std::uint32_t at = 0;
    for (Slot& slot : slots_) {
        slot.first_match = at;
        at += slot.match_count;
    }
    matches_.resize(at);
    std::vector<std::uint16_t> placed(slots_.size());
    for (const auto& [slot, match] : found) {
        const auto number = static_cast<std::size_t>(slot - slots_.data());
        matches_[slot->first_match + placed[number]++] = match;
    }
}

TextureIndex::Slot& TextureIndex::slot_for(std::string_view name, std::uint32_t hash) {
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
        Slot& slot = slots_[i];
        if (slot.match_count == 0) {
            slot.hash = hash;
            filter_[filter_word(hash)] |= filter_bit(hash);
            return slot;
        }
        if (holds(slot, name, hash)) {
            return slot;
        }
    }
}

std::span<const TextureMatch> TextureIndex::find_in_slots(std::string_view record_name,
                                                          std::uint32_t hash) const {
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
        const Slot& slot = slots_[i];
        if (slot.match_count == 0) {
            return {};
        }
        if (holds(slot, record_name, hash)) {
            return std::span(matches_).subspan(slot.first_match, slot.match_count);
        }
    }
}

} // namespace varnwick
