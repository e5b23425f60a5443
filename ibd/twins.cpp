#include "ibd/twins.h"

#include "ibd/texture_index.h"

namespace varnwick {

std::vector<std::size_t> twins_of(const std::vector<CustomTexture>& custom_dds, std::size_t entry) {
    // One pass over the list: a user's tick asks for it once, and the list's
    // order without regard to letter case is not needed for it.
    const std::string_view base = base_name(custom_dds.at(entry).name);
    std::vector<std::size_t> twins;
    for (std::size_t k = 0; k < custom_dds.size(); ++k) {
        if (k != entry && base_name(custom_dds[k].name) == base) {
            twins.push_back(k);
        }
    }
    return twins;
}

std::vector<std::size_t> tick_with_twins(std::vector<CustomTexture>& custom_dds, std::size_t entry,
                                         bool ticked) {
    custom_dds.at(entry).ticked = ticked;
    std::vector<std::size_t> twins = twins_of(custom_dds, entry);
    for (const std::size_t twin : twins) {
        custom_dds[twin].ticked = ticked;
    }
    return twins;
}

} // namespace varnwick
