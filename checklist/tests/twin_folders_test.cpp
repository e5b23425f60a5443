/*
 * Checks twin_folders() on one mixed list, where the position in the result ties a folder to its
 * entry, and on an empty list.
 */
#include "checklist/twin_folders.h"

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

namespace varnwick {
namespace {

using Views = std::vector<std::string_view>;

TEST(TwinFolders, OnlyTwinsShowTheLastPartOfTheirFolder) {
    const std::vector<CustomTexture> entries = {
        {"Font.dds", false, "\\Content\\DX2\\Textures\\DynamicallyLoaded\\english"},
        {"Font.dds", false, "\\Content\\DX2\\Textures\\DynamicallyLoaded\\french"},
        {"font.dds", false, "\\Content\\DX2\\Bitmaps"}, // another base: no twin
        {"Rock.dds", false, "\\Content\\DX2\\Bitmaps"},
        {"Rock.DDS", false, "\\System\\Data"}, // a twin by its base
        {"Wall.dds", false, "\\Content\\DX2\\Bitmaps"},
    };
    // Rock.dds and Rock.DDS pair up though their extensions differ in case, while font.dds, its
    // base differing from Font in case, stays empty.
    EXPECT_EQ(twin_folders(entries), (Views{"english", "french", "", "Bitmaps", "Data", ""}));
    EXPECT_TRUE(twin_folders({}).empty());
}

} // namespace
} // namespace varnwick
