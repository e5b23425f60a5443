#pragma once
// The game's own 211 texture names (original_dds).
#include "core/state.h"

namespace varnwick {

// Replaces original_dds with the game's own 211 texture file names, in table order.
void load_original_dds_names(State& state);

} // namespace varnwick
