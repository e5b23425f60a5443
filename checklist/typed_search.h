#pragma once
// The checklist's search by typing: the list asks for the entry that the
// letters typed so far lead to, since it holds no texts of its own.
#include "core/state.h"
#include "presets/command_line.h"

#include <string_view>
#include <vector>

namespace varnwick {

struct TypedSearch {
    std::string_view typed;
    int start = 0;       // the first entry looked at
    bool partial = true; // a name that begins with `typed` will do
    bool wrap = false;   // on from the top once the last entry is passed
};

// The first entry whose name begins with `typed` (or is `typed`, without
// `partial`), letter case aside as `lower` lowers it; -1 when there is none.
int find_typed_entry(const std::vector<CustomTexture>& entries, const TypedSearch& search,
                     const LowerCase& lower);

} // namespace varnwick
