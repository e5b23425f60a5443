/*
 * Runs find_typed_entry() over one fixed list of six names, with a table row for each case, and
 * then over an empty list.
 */
#include "checklist/typed_search.h"

#include "tests/support/latin1_lower.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace varnwick {
namespace {

std::vector<CustomTexture> entries_of(const std::vector<std::string>& names) {
    std::vector<CustomTexture> entries;
    for (const auto& name : names) {
        // The folder is left out, since the search reads names only.
        entries.push_back({name, false});
    }
    return entries;
}

struct SearchCase {
    const char* label;
    // Written in the rows as typed, start, partial, wrap; what a row leaves out keeps its default,
    // so {"n", 0} accepts a beginning and does not wrap.
    TypedSearch search;
    // The index expected, counted from 0, or -1 for no match.
    int found;
};

class TypedSearchCases : public ::testing::TestWithParam<SearchCase> {};

TEST_P(TypedSearchCases, FindsTheFirstFittingEntryFromTheStart) {
    // Two names begin with "neon" in some letter case, at 3 and 4, so the start decides which is
    // found.
    const auto entries =
        entries_of({"CP_Concrete_Wall01.dds", "HUD_Font_Large.dds", "Metal_Grate_Floor.dds",
                    "Neon_Sign_Bar.DDS", "neon_tube.dds", "\xC4rger.dds"});
    const SearchCase& c = GetParam();
    EXPECT_EQ(find_typed_entry(entries, c.search, testing::latin1_lower), c.found);
}

// The "cp" rows start at 1, past the only match at 0: without wrap they find nothing, with it they
// come round to 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, TypedSearchCases,
    ::testing::Values(SearchCase{"first_letter_any_case", {"n", 0}, 3},
                      SearchCase{"more_letters", {"NEON_T", 0}, 4},
                      SearchCase{"from_the_start_on", {"neon", 4}, 4},
                      SearchCase{"past_the_last_without_wrap", {"cp", 1}, -1},
                      SearchCase{"past_the_last_with_wrap", {"cp", 1, true, true}, 0},
                      SearchCase{"start_outside_the_list", {"hud", 99}, 1},
                      SearchCase{"whole_name_only", {"neon_tube.DDS", 0, false}, 4},
                      SearchCase{"whole_name_only_not_a_beginning", {"neon", 0, false}, -1},
                      SearchCase{
                          "longer_than_every_name", {"Metal_Grate_Floor.dds_and_more", 0}, -1},
                      SearchCase{"letters_beyond_ascii", {"\xE4r", 0}, 5},
                      SearchCase{"nothing_typed", {"", 0}, -1}),
    [](const auto& c) { return std::string(c.param.label); });

TEST(TypedSearch, EmptyListFindsNothing) {
    EXPECT_EQ(find_typed_entry({}, {"a", 0, true, true}, testing::latin1_lower), -1);
}

} // namespace
} // namespace varnwick
