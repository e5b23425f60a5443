/*
 * Checks that list_line shows a ticked texture as [x] and an unticked one as [ ], followed by its
 * file name and folder.
 */
#include "linux/list_line.h"

#include <gtest/gtest.h>

namespace varnwick::linux_cli {
namespace {

TEST(ListLine, NamesTheTickTheFileAndItsFolderWithForwardSlashes) {
    // The folder loses its leading backslash, and an entry without a folder gets no parentheses.
    const struct {
        CustomTexture entry;
        std::string line;
    } cases[] = {
        {{"HUD_Font_Large.dds", true, "\\Content\\DX2\\Textures\\DynamicallyLoaded\\english"},
         "[x] HUD_Font_Large.dds  (Content/DX2/Textures/DynamicallyLoaded/english)"},
        {{"Sky.DDS", false, "\\System\\Data"}, "[ ] Sky.DDS  (System/Data)"},
        {{"Loose.dds", true}, "[x] Loose.dds"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(list_line(c.entry), c.line);
    }
}

} // namespace
} // namespace varnwick::linux_cli
