#include "ibd/texture_index.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace varnwick {
namespace {

TEST(BaseName, DropsTheLastFourCharactersWhateverTheirCase) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"Loading1.dds", "Loading1"},
        {"Loading1.DDS", "Loading1"},
        {"a.dds", "a"},
        {".dds", ""},
        {"abc", ""},
        {"", ""},
    };
    for (const auto& [file, base] : cases) {
        EXPECT_EQ(base_name(file), base) << file;
    }
}

TEST(OverrideSuffix, IsTheEndOfTheNameOnly) {
    const std::vector<std::pair<std::string_view, bool>> cases = {
        {"wall__overriden", true},
        {"__overriden", true},
        {"a__overriden__overriden", true},
        {"wall", false},
        {"_overriden", false},
        {"wall__overridenn", false},
        {"wall__overriden ", false},
        {"wall__overridden", false},
        {"wall_Xoverriden", false},
        {"", false},
        {"__overriden__x", false},
        {"n", false},
    };
    for (const auto& [name, suffixed] : cases) {
        EXPECT_EQ(has_override_suffix(name), suffixed) << name;
    }
}

std::vector<std::pair<int, bool>> found(const TextureIndex& index, std::string_view name) {
    std::vector<std::pair<int, bool>> out;
    for (const TextureMatch m : index.find(name)) {
        out.emplace_back(m.entry, m.suffixed);
    }
    return out;
}

TEST(TextureIndex, FindsEveryEntryANameMatchesInListOrder) {
    const std::vector<CustomTexture> custom = {
        {"glass.dds"}, {"glass__overriden.dds"}, {"wall.dds"}, {"Wall.DDS"}, {"wall.dds"}, {".dds"},
    };
    const TextureIndex index(custom);
    using M = std::vector<std::pair<int, bool>>;
    EXPECT_EQ(found(index, "wall"), (M{{2, false}, {4, false}}));
    EXPECT_EQ(found(index, "wall__overriden"), (M{{2, true}, {4, true}}));
    EXPECT_EQ(found(index, "Wall"), (M{{3, false}}));
    // The suffixed form of one entry and the plain form of another.
    EXPECT_EQ(found(index, "glass__overriden"), (M{{0, true}, {1, false}}));
    EXPECT_EQ(found(index, "WALL"), M{});
    EXPECT_EQ(found(index, "wall.dds"), M{});
    EXPECT_EQ(found(index, "wall__overriden__overriden"), M{});
    EXPECT_EQ(found(index, "__overriden"), M{});
    EXPECT_EQ(found(index, ""), M{});
}

TEST(TextureIndex, EveryNameOfALargeChecklistFindsItsOwnEntry) {
    std::vector<CustomTexture> custom;
    for (int i = 0; i < 3000; ++i) {
        custom.push_back({"tex" + std::to_string(i) + ".dds"});
    }
    const TextureIndex index(custom);
    for (int i = 0; i < 3000; ++i) {
        const std::string base = "tex" + std::to_string(i);
        for (const std::string& name : {base, base + "__overriden"}) {
            const auto found = index.find(name);
            ASSERT_EQ(found.size(), 1u) << name;
            EXPECT_EQ(found[0].entry, i);
            EXPECT_EQ(found[0].suffixed, name != base);
        }
        EXPECT_TRUE(index.find("tex" + std::to_string(i + 3000)).empty());
    }
}

} // namespace
} // namespace varnwick
