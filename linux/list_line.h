#pragma once
// The line that --list prints for one checklist entry.
#include "core/state.h"

#include <string>

namespace varnwick::linux_cli {

// "[x] name" for a ticked entry, "[ ] name" for another, then two blanks and
// the entry's folder below the game's folder in parentheses, with forward
// slashes, so that twins in two folders can be told apart:
// "[x] HUD_Font_Large.dds  (Content/DX2/Textures/DynamicallyLoaded/english)".
// An entry without a folder ends after its name.
std::string list_line(const CustomTexture& entry);

} // namespace varnwick::linux_cli
