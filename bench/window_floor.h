#pragma once
// What the Wine benchmark needs to know of the window floor program.
#include <string_view>

namespace varnwick::bench {

inline constexpr const char* window_floor_class_name = "VarnwickWindowFloor";
// The argument text that shows the floor's main window until it is closed,
// instead of doing the command line's job.
inline constexpr std::string_view window_floor_show_argument = "window";

} // namespace varnwick::bench
