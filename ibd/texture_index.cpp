#include "ibd/texture_index.h"

namespace varnwick {

std::string_view base_name(const std::string& file_name) {
    if (file_name.size() <= 4) {
        return {};
    }
    return std::string_view(file_name).substr(0, file_name.size() - 4);
}

namespace {

// Calls `add(base, suffixed, entry)` for each entry with a base, in list
// order; `suffixed` is the base followed by the suffix.
template <typename Add>
void for_each_base(const std::vector<CustomTexture>& custom_dds, Add&& add) {
    std::string suffixed;
    for (std::size_t i = 0; i < custom_dds.size(); ++i) {
        const std::string_view base = base_name(custom_dds[i].name);
        if (base.empty()) {
            continue;
        }
        suffixed.assign(base);
        suffixed += override_suffix;
        add(base, std::string_view(suffixed), i);
    }
}

} // namespace

TickIndex::TickIndex(const std::vector<CustomTexture>& custom_dds)
    : first_entries_(custom_dds.size()), heads_(custom_dds.size()) {
    // Names are added in list order and the first stays. The scan asks only
    // of names in the suffixed form, so a plain form matters only where the
    // base itself ends with the suffix.
    for_each_base(custom_dds,
                  [&](std::string_view base, std::string_view suffixed, std::size_t entry) {
                      if (has_override_suffix(base) && first_entries_.add(base, -1)) {
                          heads_.add(base);
                      }
                      if (first_entries_.add(suffixed, static_cast<int>(entry))) {
                          heads_.add(suffixed);
                      } else if (const int first = *first_entries_.find(suffixed); first >= 0) {
                          link_twin(first, static_cast<int>(entry), custom_dds.size());
                      }
                  });
}

void TickIndex::link_twin(int first, int twin, std::size_t entries) {
    if (next_twins_.empty()) {
        next_twins_.assign(entries, -1);
    }
    int last = first;
    while (next_twins_[static_cast<std::size_t>(last)] >= 0) {
        last = next_twins_[static_cast<std::size_t>(last)];
    }
    next_twins_[static_cast<std::size_t>(last)] = twin;
}

WriteIndex::WriteIndex(const std::vector<CustomTexture>& custom_dds)
    : writes_(custom_dds.size()), heads_(custom_dds.size()) {
    // A ticked entry disagrees with its plain form, an unticked one with its
    // suffixed form; the first disagreeing entry in list order stays.
    for_each_base(custom_dds,
                  [&](std::string_view base, std::string_view suffixed, std::size_t entry) {
                      const bool ticked = custom_dds[entry].ticked;
                      const std::string_view name = ticked ? base : suffixed;
                      const NameWrite form = ticked ? NameWrite::suffix_on : NameWrite::suffix_off;
                      if (writes_.add(name, {form, static_cast<std::uint32_t>(bases_.size())})) {
                          heads_.add(name);
                          bases_.push_back({base, form});
                      }
                  });
    written_.assign(bases_.size(), 0);
}

} // namespace varnwick
