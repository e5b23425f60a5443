#pragma once
// What the screen shows of the checklist's entries, read from a screen shot:
// the ticks' boxes, the current entry's bar and the twins' folders, for the
// looks that no message tells.
#include "tests/e2e/checklist.h"

#include <cstdint>
#include <string>
#include <vector>

namespace varnwick::e2e {

// What the screen shows of each entry of the checklist: the pixels in front
// of its name, where its box is, how many of them are dark (a tick is a dark
// mark in a light box), the first pixel of its name's bar, the pixels of the
// bar and how far right something is drawn on it (its text).
struct DrawnEntry {
    std::vector<std::uint32_t> box_side;
    int dark;
    std::uint32_t bar;
    std::vector<std::uint32_t> name_bar;
    int ink_right; // from the bar's left; -1 when nothing is drawn on it
};

std::vector<DrawnEntry> drawn_entries(const Checklist& list);

// How the drawn entries differ from `ticks` and `current`: boxes alike where
// the ticks are alike, a ticked box darker than an empty one, and only the
// current entry's bar standing out. Empty when they agree.
std::string look_differences(const std::vector<DrawnEntry>& drawn, const std::vector<bool>& ticks,
                             int current);

// Painting follows the operation's end: waits for the look, which stays, and
// gives how it differs then.
std::string look_differences_once_drawn(const Checklist& list, const std::vector<bool>& ticks,
                                        int current);

} // namespace varnwick::e2e
