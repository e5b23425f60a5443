#pragma once
// What every box of the program holds, and the names and numbers that all
// boxes share, whether the window or the command line shows them.
#include <cstddef>
#include <string>
#include <string_view>

namespace varnwick {

// The program's name: the title of its own boxes and the caption of its
// windows. A literal, so data() ends in a null for the system's calls.
inline constexpr std::string_view program_title = "Varnwick";

// At most this many files or names are listed in one box; the rest are counted.
inline constexpr std::size_t max_listed_items = 20;

struct MessageText {
    std::string title;
    std::string text;
};

enum class MessageIcon { information, stop };

} // namespace varnwick
