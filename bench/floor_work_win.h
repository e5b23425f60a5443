#pragma once
// What both floor programs do of the program's work: the folders listed as the
// program lists them, and every IBD read once, whole, in large blocks.
#include "core/state.h"

namespace varnwick::bench {

// The game root, the custom textures and the IBDs, found as the program
// finds them.
State listed_install();
// Reads every IBD of `state` to its end; false when one fails.
bool read_every_ibd(const State& state);

} // namespace varnwick::bench
