#include "ibd/twins.h"

#include "ibd/tests/maps_folder.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace varnwick {
namespace {

using testing::checklist;
using testing::ticks_of;
using Entries = std::vector<std::size_t>;

TEST(Twins, AreTheEntriesOfTheSameBaseNameWhereverTheyStand) {
    // As the scan lists them: "sign.dds" (another texture) may stand between
    // two twins; ".dds" and ".DDS" share the empty base.
    const auto entries =
        checklist({"Sign.DDS", "sign.dds", "Sign.dds", "wall.dds", "Sign.dds", ".dds", ".DDS"});
    EXPECT_EQ(twins_of(entries, 0), (Entries{2, 4}));
    EXPECT_EQ(twins_of(entries, 4), (Entries{0, 2}));
    EXPECT_EQ(twins_of(entries, 1), Entries{});
    EXPECT_EQ(twins_of(entries, 3), Entries{});
    EXPECT_EQ(twins_of(entries, 5), Entries{6});
    EXPECT_THROW(twins_of(entries, 7), std::out_of_range);
}

TEST(Twins, ATickOfOneIsATickOfAll) {
    State state;
    state.custom_dds = checklist({"Sign.DDS", "sign.dds", "Sign.dds", "wall.dds"});
    tick_with_twins(state.custom_dds, 2, true);
    EXPECT_EQ(ticks_of(state), (std::vector<bool>{true, false, true, false}));
    tick_with_twins(state.custom_dds, 0, false);
    EXPECT_EQ(ticks_of(state), (std::vector<bool>{false, false, false, false}));
}

} // namespace
} // namespace varnwick
