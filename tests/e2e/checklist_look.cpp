/*
 * Reads the list's looks from screen pixels and checks them by comparing entries with each other,
 * so no expected colours are needed. One function measures each entry, a second compares every
 * pair against the expected ticks and current entry, and a third repeats both until they agree or
 * the wait ends.
 */
#include "tests/e2e/checklist_look.h"

#include "tests/e2e/polling.h"
#include "tests/e2e/screen_shot.h"

#include <algorithm>
#include <utility>

namespace varnwick::e2e {

namespace {

int dark_pixels(const std::vector<std::uint32_t>& pixels) {
    int dark = 0;
    for (const std::uint32_t pixel : pixels) {
        const int sum =
            static_cast<int>((pixel >> 16 & 0xFF) + (pixel >> 8 & 0xFF) + (pixel & 0xFF));
        // Dark means that red, green and blue average below 100: a sum of 299 counts, 300 does
        // not.
        dark += sum < 3 * 100 ? 1 : 0;
    }
    return dark;
}

// The rightmost pixel of `row` (one row of a bar) that is not the bar's own
// colour, its first pixel's.
int ink_right_of(const std::vector<std::uint32_t>& row) {
    for (int x = static_cast<int>(row.size()) - 1; x > 0; --x) {
        if (row[static_cast<std::size_t>(x)] != row[0]) {
            return x;
        }
    }
    return -1;
}

} // namespace

std::vector<DrawnEntry> drawn_entries(const Checklist& list) {
    // One shot serves all entries, so they are compared as they looked at the same moment.
    const ScreenShot shot(list.window().screen_rect());
    std::vector<DrawnEntry> drawn;
    for (int k = 0, n = list.count(); k < n; ++k) {
        const auto places = list.places_on_screen(k);
        const Rect bar = places.name_bar;
        auto box_side = shot.pixels(places.box_side);
        const int dark = dark_pixels(box_side);
        auto name_bar = shot.pixels(bar);
        int ink_right = -1;
        for (int y = 0; y < bar.height; ++y) {
            const auto from = name_bar.begin() + y * bar.width;
            // Each pixel row is measured against its own first pixel; the bar's result is the
            // furthest ink of all rows, or -1 when every row is plain.
            ink_right = std::max(ink_right, ink_right_of({from, from + bar.width}));
        }
        drawn.push_back({std::move(box_side), dark, shot.at(bar.left, bar.top + bar.height / 2),
                         std::move(name_bar), ink_right});
    }
    return drawn;
}

std::string look_differences(const std::vector<DrawnEntry>& drawn, const std::vector<bool>& ticks,
                             int current) {
    // The loops below index both vectors by the same number, so unequal sizes end here.
    if (drawn.size() != ticks.size()) {
        return "the list shows " + std::to_string(drawn.size()) + " entries";
    }
    std::string differences;
    for (std::size_t i = 0; i < drawn.size(); ++i) {
        for (std::size_t j = i + 1; j < drawn.size(); ++j) {
            const auto pair = " of entries " + std::to_string(i) + " and " + std::to_string(j);
            if (ticks[i] == ticks[j] && drawn[i].box_side != drawn[j].box_side) {
                differences += "boxes" + pair + " differ; ";
            }
            // These two names hold true only when the ticks differ, which the condition below
            // tests first.
            const auto& ticked = ticks[i] ? drawn[i] : drawn[j];
            const auto& empty = ticks[i] ? drawn[j] : drawn[i];
            if (ticks[i] != ticks[j] && ticked.dark <= empty.dark) {
                differences += "ticks" + pair + " the wrong way round; ";
            }
            // Bars must match exactly when neither entry is current. With current 1, entries 0 and
            // 2 must match, while 0 and 1 must differ; with -1 all must match.
            const bool plain_pair =
                static_cast<int>(i) != current && static_cast<int>(j) != current;
            if ((drawn[i].bar == drawn[j].bar) != plain_pair) {
                differences += "bars" + pair + (plain_pair ? " differ; " : " alike; ");
            }
        }
    }
    return differences;
}

std::string look_differences_once_drawn(const Checklist& list, const std::vector<bool>& ticks,
                                        int current) {
    poll_until([&] { return look_differences(drawn_entries(list), ticks, current).empty(); }, 10s,
               20ms);
    // A fresh reading after the wait supplies the text, so a look that never came right is
    // described.
    return look_differences(drawn_entries(list), ticks, current);
}

} // namespace varnwick::e2e
