/*
 * Tries the names from the start entry on and returns the index of the first that fits, comparing
 * lowered text with lowered text.
 */
#include "checklist/typed_search.h"

#include <cstddef>

namespace varnwick {

int find_typed_entry(const std::vector<CustomTexture>& entries, const TypedSearch& search,
                     const LowerCase& lower) {
    const auto count = static_cast<int>(entries.size());
    // An empty list must leave here, as count is the divisor below.
    if (count == 0 || search.typed.empty()) {
        return -1;
    }
    const int start = search.start >= 0 && search.start < count ? search.start : 0;
    const int looked_at = search.wrap ? count : count - start;
    const std::string wanted = lower(search.typed);
    for (int k = 0; k < looked_at; ++k) {
        // With 6 entries, start 4 and wrap, the order is 4, 5, 0, 1, 2, 3.
        const int entry = (start + k) % count;
        const std::string_view name = entries[static_cast<std::size_t>(entry)].name;
        // Without partial, equal sizes keep "neon" from matching "neon_tube.dds", whose first four
        // letters agree.
        const bool fits = search.partial ? name.size() >= search.typed.size()
                                         : name.size() == search.typed.size();
        if (fits && lower(name.substr(0, search.typed.size())) == wanted) {
            return entry;
        }
    }
    return -1;
}

} // namespace varnwick
