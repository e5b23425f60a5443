#pragma once
// Twins: checklist entries whose base names are equal, the same texture found
// in two folders or with its extension in another letter case. The IBDs name
// a texture by its base, so twins always carry one tick.
#include "core/state.h"

#include <cstddef>
#include <vector>

namespace varnwick {

// The other entries whose base name equals that of custom_dds[entry], in list
// order. Throws std::out_of_range for an entry that is not in the list.
std::vector<std::size_t> twins_of(const std::vector<CustomTexture>& custom_dds, std::size_t entry);

// Gives custom_dds[entry] and its twins the tick `ticked`; gives the twins,
// whose boxes a window shows the tick in too.
std::vector<std::size_t> tick_with_twins(std::vector<CustomTexture>& custom_dds, std::size_t entry,
                                         bool ticked);

} // namespace varnwick
