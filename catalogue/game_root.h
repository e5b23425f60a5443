#pragma once
// The game's install folder as the registry holds it. The registry calls live
// in the Windows program; this is what they read and how a value becomes text.
#include <cstdint>
#include <string>
#include <string_view>

namespace varnwick {

inline constexpr const char* game_key_path = "SOFTWARE\\Ion Storm\\Deus Ex - Invisible War";
inline constexpr const char* game_root_value = "ION_ROOT_PC";
inline constexpr std::uint32_t registry_string_type = 1; // REG_SZ

// A REG_SZ value's bytes as read: the text before the first NUL, or all of it.
std::string setting_text(std::string_view value_bytes);

} // namespace varnwick
