#include "terminal/checklist_view.h"

#include "tests/support/latin1_lower.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

namespace varnwick::terminal {
namespace {

using namespace std::chrono_literals;

std::vector<CustomTexture> entries_named(const std::vector<std::string>& names) {
    std::vector<CustomTexture> entries;
    for (const auto& name : names) {
        entries.push_back({name});
    }
    return entries;
}

const std::vector<CustomTexture> entries =
    entries_named({"Alpha.dds", "Rock_Wall01.dds", "Rock_Wall02.dds", "rope.dds", "Sky.dds",
                   "Sky.DDS", "Stone.dds", "Zed.dds"});

ChecklistView view_of(std::size_t rows) {
    ChecklistView view(entries, varnwick::testing::latin1_lower);
    view.set_rows(rows);
    return view;
}

TEST(ChecklistView, MovesAndScrollsWithinTheEnds) {
    ChecklistView view = view_of(3);
    EXPECT_EQ(view.current(), 0u);
    view.move_by(-1);
    EXPECT_EQ(view.current(), 0u);
    view.move_by(4);
    EXPECT_EQ(view.current(), 4u);
    EXPECT_EQ(view.top(), 2u); // the cursor on the last row
    view.page_down();          // a page is the rows less one
    EXPECT_EQ(view.current(), 6u);
    view.end();
    EXPECT_EQ(view.current(), 7u);
    EXPECT_EQ(view.top(), 5u);
    view.page_up();
    EXPECT_EQ(view.current(), 5u);
    view.home();
    EXPECT_EQ(view.current(), 0u);
    EXPECT_EQ(view.top(), 0u);
    EXPECT_TRUE(view.point_at_row(2));
    EXPECT_EQ(view.current(), 2u);
    EXPECT_FALSE(view.point_at_row(3));
}

TEST(ChecklistView, AResizeKeepsTheCursorOnScreenAndNoRowsEmptyBelow) {
    ChecklistView view = view_of(3);
    view.end();
    view.set_rows(6);
    EXPECT_EQ(view.current(), 7u);
    EXPECT_EQ(view.top(), 2u);
    view.set_rows(20);
    EXPECT_EQ(view.top(), 0u);
}

TEST(ChecklistView, TheFilterShowsNamesHoldingItLetterCaseAside) {
    ChecklistView view = view_of(5);
    view.move_by(4); // Sky.dds
    view.set_filter("SKY");
    EXPECT_EQ(view.shown(), (std::vector<std::size_t>{4, 5}));
    EXPECT_EQ(view.current(), 4u); // it passes, so it stays current
    view.set_filter("wall0");
    EXPECT_EQ(view.shown(), (std::vector<std::size_t>{1, 2}));
    EXPECT_EQ(view.current(), 1u);
    view.set_filter("nothing");
    EXPECT_TRUE(view.shown().empty());
    EXPECT_EQ(view.current(), std::nullopt);
    view.set_filter("");
    EXPECT_EQ(view.shown().size(), entries.size());
}

// Typed letters as the window's list takes them: one search while they come
// quickly, the same letter again on to the next, a pause a new search.
TEST(ChecklistView, TypedLettersJumpAsInTheWindow) {
    ChecklistView view = view_of(5);
    const auto t = ChecklistView::Clock::time_point{} + 1h;
    EXPECT_TRUE(view.type('r', t));
    EXPECT_EQ(view.current(), 1u);
    EXPECT_TRUE(view.type('o', t + 100ms));
    EXPECT_TRUE(view.type('p', t + 200ms));
    EXPECT_EQ(view.current(), 3u); // "rop"
    EXPECT_TRUE(view.type('s', t + 3s));
    EXPECT_EQ(view.current(), 4u);
    EXPECT_TRUE(view.type('s', t + 3100ms));
    EXPECT_EQ(view.current(), 5u);
    EXPECT_TRUE(view.type('s', t + 3200ms));
    EXPECT_TRUE(view.type('s', t + 3300ms));
    EXPECT_EQ(view.current(), 4u); // round from the top
    EXPECT_FALSE(view.type('q', t + 9s));
    EXPECT_EQ(view.current(), 4u);
    // Within the filter, the hidden entries are passed over.
    view.set_filter("o");
    EXPECT_TRUE(view.type('s', t + 20s));
    EXPECT_EQ(view.current(), 6u); // Stone: the Skys hold no "o"
}

} // namespace
} // namespace varnwick::terminal
