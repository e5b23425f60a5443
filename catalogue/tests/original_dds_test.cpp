/*
 * Checks that load_original_dds_names replaces the list in the state with 211 names in a fixed
 * order, sampled at several positions. Each name must end in .dds and be unique when letter case
 * is ignored.
 */
#include "catalogue/original_dds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace varnwick {
namespace {

// The unsigned char parameter matters: std::tolower is undefined for negative values other than
// EOF.
std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

TEST(OriginalDdsNames, ReplaceWhateverWasThereWithTheTableInOrder) {
    State state;
    state.original_dds = {"stale.dds"};
    load_original_dds_names(state);
    // If loading appended instead of replacing, this second call would make 422 names.
    load_original_dds_names(state);

    const auto& names = state.original_dds;
    ASSERT_EQ(names.size(), 211u);
    EXPECT_EQ(std::count(names.begin(), names.end(), "stale.dds"), 0);
    EXPECT_EQ(names.front(), "Loading1.dds");
    EXPECT_EQ(names[9], "M1_Seattle_hub.dds");
    EXPECT_EQ(names[10], "M1_Seattle_Hub_Inclinator.dds");
    EXPECT_EQ(names[50], "daylight.dds");
    EXPECT_EQ(names[52], "haz_black.dds");
    EXPECT_EQ(names[137], "PIC_MO2A_Corp_Security_Chief.dds");
    EXPECT_EQ(names[197], "UI_XBOX_Controller01.dds");
    EXPECT_EQ(names.back(), "Volume.dds");

    std::set<std::string> folded;
    for (const auto& name : names) {
        EXPECT_TRUE(name.ends_with(".dds")) << name;
        EXPECT_TRUE(folded.insert(lower(name)).second) << "twice: " << name;
    }
}

} // namespace
} // namespace varnwick
