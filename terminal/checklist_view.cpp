/*
 * Keeps the cursor and the scroll position over a filtered list of textures, without drawing
 * anything. The filter yields a rising list of indices into the full catalogue; cursor and top are
 * places in that shorter list, not catalogue indices. Moves, jumps, resizes and filter changes all
 * end in one function that brings both back into range. The catalogue is held by reference and
 * must outlive the view.
 */
#include "terminal/checklist_view.h"

#include "checklist/typed_search.h"

#include <algorithm>
#include <utility>

namespace varnwick::terminal {

ChecklistView::ChecklistView(const std::vector<CustomTexture>& entries, LowerCase lower)
    : entries_(entries), lower_(std::move(lower)) {
    lowered_.reserve(entries_.size());
    for (const auto& entry : entries_) {
        // Names are lowered once, here, so each change of the filter only lowers the text searched
        // for.
        lowered_.push_back(lower_(entry.name));
    }
    set_filter("");
}

void ChecklistView::set_filter(std::string text) {
    // Has to be read before shown_ is rebuilt, as the cursor means a place in the old list. If the
    // entry passes the new filter the cursor returns to it, otherwise it stays on the first one.
    const std::optional<std::size_t> was = current();
    filter_ = std::move(text);
    const std::string wanted = lower_(filter_);
    shown_.clear();
    for (std::size_t k = 0; k < lowered_.size(); ++k) {
        if (wanted.empty() || lowered_[k].find(wanted) != std::string::npos) {
            shown_.push_back(k);
        }
    }
    top_ = 0;
    place(0);
    if (was) {
        go_to_entry(*was);
    }
}

std::optional<std::size_t> ChecklistView::current() const {
    if (shown_.empty()) {
        return std::nullopt;
    }
    return shown_[cursor_];
}

void ChecklistView::set_rows(std::size_t rows) {
    rows_ = std::max<std::size_t>(rows, 1);
    place(cursor_);
}

void ChecklistView::place(std::size_t cursor) {
    cursor_ = shown_.empty() ? 0 : std::min(cursor, shown_.size() - 1);
    if (cursor_ < top_) {
        top_ = cursor_;
    } else if (cursor_ >= top_ + rows_) {
        // Scrolls just far enough: with 4 rows and top 0, cursor 7 gives top 4, so places 4 to 7
        // show.
        top_ = cursor_ + 1 - rows_;
    }
    // No empty rows below the last entry while entries lie above the top.
    if (shown_.size() >= rows_ && top_ + rows_ > shown_.size()) {
        top_ = shown_.size() - rows_;
    } else if (shown_.size() < rows_) {
        top_ = 0;
    }
}

void ChecklistView::move_by(long places) {
    const long target = static_cast<long>(cursor_) + places;
    place(target < 0 ? 0 : static_cast<std::size_t>(target));
}

void ChecklistView::home() {
    place(0);
}

void ChecklistView::end() {
    place(shown_.empty() ? 0 : shown_.size() - 1);
}

bool ChecklistView::point_at_row(std::size_t row) {
    if (row >= rows_ || top_ + row >= shown_.size()) {
        return false;
    }
    place(top_ + row);
    return true;
}

void ChecklistView::go_to_entry(std::size_t entry) {
    // The binary search relies on shown_ being in rising order, which set_filter ensures by
    // walking the catalogue from front to back.
    const auto at = std::lower_bound(shown_.begin(), shown_.end(), entry);
    if (at != shown_.end() && *at == entry) {
        place(static_cast<std::size_t>(at - shown_.begin()));
    }
}

std::optional<std::size_t> ChecklistView::find_from(std::size_t start,
                                                    std::string_view typed) const {
    if (shown_.empty()) {
        return std::nullopt;
    }
    // The window's search over the whole list, passing over the entries that
    // the filter hides: each search goes on after the last one it found.
    const std::size_t first = shown_[start % shown_.size()];
    for (const auto& [from, until] :
         {std::pair{first, entries_.size()}, std::pair{std::size_t{0}, first}}) {
        std::size_t at = from;
        while (at < until) {
            const int found =
                find_typed_entry(entries_, {typed, static_cast<int>(at), true, false}, lower_);
            if (found < 0 || static_cast<std::size_t>(found) >= until) {
                break;
            }
            const auto place =
                std::lower_bound(shown_.begin(), shown_.end(), static_cast<std::size_t>(found));
            if (place != shown_.end() && *place == static_cast<std::size_t>(found)) {
                return static_cast<std::size_t>(place - shown_.begin());
            }
            at = static_cast<std::size_t>(found) + 1;
        }
    }
    return std::nullopt;
}

bool ChecklistView::type(char letter, Clock::time_point now) {
    // The pause counts from the last letter, not the first, so a long name can be typed steadily.
    if (now - last_typed_ > typing_pause) {
        typed_.clear();
    }
    last_typed_ = now;
    typed_ += letter;
    if (shown_.empty()) {
        return false;
    }
    // The same letter again: on to the next entry that begins with it.
    const bool repeated =
        std::all_of(typed_.begin(), typed_.end(), [&](char c) { return c == typed_.front(); });
    const std::string_view wanted =
        repeated ? std::string_view(typed_).substr(0, 1) : std::string_view(typed_);
    // A longer beginning searches from the cursor itself, so an entry that still fits keeps it. A
    // single or repeated letter starts one further on.
    const std::size_t start = repeated ? cursor_ + 1 : cursor_;
    if (const auto found = find_from(start, wanted)) {
        place(*found);
        return true;
    }
    return false;
}

} // namespace varnwick::terminal
