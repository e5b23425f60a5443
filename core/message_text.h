#pragma once
// What every box of the program holds, and the names and numbers that all
// boxes share, whether the window or the command line shows them.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace varnwick {

// The program's name: the title of its own boxes and the caption of its
// windows. A literal, so data() ends in a null for the system's calls.
inline constexpr std::string_view program_title = "Varnwick";

// At most this many files or names are listed in one box; the rest are counted.
inline constexpr std::size_t max_listed_items = 20;

// The items of a box one a line, each indented and ended by `line_break`, cut
// after max_listed_items with a count of the rest.
template <typename T, typename Format>
std::string listed_lines(const std::vector<T>& items, std::string_view line_break, Format format) {
    std::string out;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i == max_listed_items) {
            out += "    ... and " + std::to_string(items.size() - i) + " more";
            out += line_break;
            break;
        }
        out += "    ";
        out += format(items[i]);
        out += line_break;
    }
    return out;
}

// The items on one line, separated by commas, cut after max_listed_items with
// a count of the rest: "a, b and 3 more".
template <typename T, typename Format>
std::string comma_listed(const std::vector<T>& items, Format format) {
    std::string out;
    for (std::size_t i = 0; i < items.size() && i < max_listed_items; ++i) {
        out += i == 0 ? "" : ", ";
        out += format(items[i]);
    }
    if (items.size() > max_listed_items) {
        out += " and " + std::to_string(items.size() - max_listed_items) + " more";
    }
    return out;
}

struct MessageText {
    std::string title;
    std::string text;
};

enum class MessageIcon { information, stop };

} // namespace varnwick
