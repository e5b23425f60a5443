#pragma once
// What the terminal checklist shows of the list and where its cursor is: the
// entries that pass the filter, the current one, the first row on screen,
// and the search by typed letters. It draws nothing and knows no terminal.
#include "core/state.h"
#include "presets/command_line.h"

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace varnwick::terminal {

class ChecklistView {
public:
    using Clock = std::chrono::steady_clock;

    // Letters typed within this time of each other form one search, as the
    // window's list takes them; a pause starts a new one.
    static constexpr std::chrono::milliseconds typing_pause{1000};

    // `entries` is the State's checklist, which outlives the view; its names
    // and order never change while the view is in use, only its ticks.
    ChecklistView(const std::vector<CustomTexture>& entries, LowerCase lower);

    // Shows only the entries whose names hold `text` (in 1252), letter case
    // aside; an empty text shows every entry. The current entry stays current
    // when it passes; else the first that passes becomes current.
    void set_filter(std::string text);
    const std::string& filter() const { return filter_; }
    // The entries that pass the filter, in list order.
    const std::vector<std::size_t>& shown() const { return shown_; }

    // The current entry; none when no entry passes the filter.
    std::optional<std::size_t> current() const;
    // Its place among shown(), and the place shown on the screen's first row.
    std::size_t cursor() const { return cursor_; }
    std::size_t top() const { return top_; }

    // How many rows of entries the screen has; keeps the cursor on screen.
    void set_rows(std::size_t rows);
    std::size_t rows() const { return rows_; }

    void move_by(long places); // up (negative) or down, stopping at the ends
    void page_up() { move_by(-static_cast<long>(page())); }
    void page_down() { move_by(static_cast<long>(page())); }
    void home();
    void end();
    // Makes the shown entry on screen row `row` current; false when the row
    // holds none.
    bool point_at_row(std::size_t row);
    // Makes `entry` current when it passes the filter.
    void go_to_entry(std::size_t entry);

    // A letter typed at `now`: jumps to the next entry that begins with the
    // letters typed so far, letter case aside, from the current one on and
    // round from the top, as the window's list does; the same letter typed
    // again goes on to the next entry that begins with it. False when none
    // begins so; the cursor stays.
    bool type(char letter, Clock::time_point now);
    // Any other key ends the typed search: the next letter begins a new one.
    void end_typing() { typed_.clear(); }

private:
    std::size_t page() const { return rows_ > 1 ? rows_ - 1 : 1; }
    void place(std::size_t cursor);
    std::optional<std::size_t> find_from(std::size_t start, std::string_view typed) const;

    const std::vector<CustomTexture>& entries_;
    LowerCase lower_;
    std::vector<std::string> lowered_; // each entry's name, lowered once
    std::string filter_;
    std::vector<std::size_t> shown_;
    std::size_t cursor_ = 0;
    std::size_t top_ = 0;
    std::size_t rows_ = 1;
    std::string typed_;
    Clock::time_point last_typed_{};
};

} // namespace varnwick::terminal
