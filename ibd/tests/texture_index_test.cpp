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

TEST(TickIndex, AnswersWithTheFirstEntryInListOrderThatTheNameMatches) {
    const std::vector<CustomTexture> custom = {
        {"glass.dds"}, {"glass__overriden.dds"}, {"wall.dds"}, {"Wall.DDS"}, {"wall.dds"},
        {".dds"},      {"a__overriden.dds"},     {"a.dds"},
    };
    TickIndex index(custom);
    const std::vector<std::pair<std::string_view, int>> cases = {
        {"wall__overriden", 2}, // not the equal entry behind it
        {"Wall__overriden", 3},
        // The suffixed form of entry 0 comes before the plain form of entry 1.
        {"glass__overriden", 0},
        {"glass__overriden__overriden", 1},
        // The plain form of entry 6 comes before the suffixed form of entry 7.
        {"a__overriden", -1},
        {"a__overriden__overriden", 6},
        {"WALL__overriden", -1},
        {"wall.dds__overriden", -1},
        {"__overriden", -1}, // the entry with an empty base matches nothing
        {"wall", -1},
    };
    for (const auto& [name, entry] : cases) {
        EXPECT_EQ(index.take_entry_ticked_by(name), entry) << name;
    }
    // Each name ticks its entry once: asked again, it ticks nothing new.
    for (const auto& [name, entry] : cases) {
        EXPECT_EQ(index.take_entry_ticked_by(name), -1) << name;
    }
}

std::string write_of(const WriteIndex& index, std::string_view name) {
    const WriteIndex::Write* write = index.write_for(name);
    if (write == nullptr) {
        return "none";
    }
    return write->form == NameWrite::suffix_on ? "on" : "off";
}

TEST(WriteIndex, TheFirstEntryWhoseTickDisagreesDecides) {
    const std::vector<CustomTexture> custom = {
        {"roof.dds", false},  {"wall.dds", true},
        {"pipe.dds", true},   {"pipe.dds", false},
        {"door.dds", false},  {"door.dds", true},
        {"glass.dds", false}, {"glass__overriden.dds", true},
        {".dds", false},
    };
    const WriteIndex index(custom);
    const std::vector<std::pair<std::string_view, std::string>> cases = {
        {"roof", "none"},
        {"roof__overriden", "off"},
        {"wall", "on"},
        {"wall__overriden", "none"},
        // Equal entries with different ticks: each form is flipped.
        {"pipe", "on"},
        {"pipe__overriden", "off"},
        {"door", "on"},
        {"door__overriden", "off"},
        // The suffixed form of entry 6 comes before the plain form of entry 7.
        {"glass__overriden", "off"},
        {"glass__overriden__overriden", "none"},
        {"__overriden", "none"},
        {"Wall", "none"},
    };
    for (const auto& [name, write] : cases) {
        EXPECT_EQ(write_of(index, name), write) << name;
    }
}

TEST(NameTable, HoldsEveryNameWithItsFirstValueAlsoPastTheRoomItWasGiven) {
    NameTable<int> table(100);
    for (int i = 0; i < 3000; ++i) {
        EXPECT_TRUE(table.add("tex" + std::to_string(i), i));
    }
    EXPECT_FALSE(table.add("tex7", -7));
    for (int i = 0; i < 3000; ++i) {
        const int* value = table.find("tex" + std::to_string(i));
        ASSERT_NE(value, nullptr) << i;
        EXPECT_EQ(*value, i);
        EXPECT_EQ(table.find("tex" + std::to_string(i + 3000)), nullptr);
        EXPECT_EQ(table.find("Tex" + std::to_string(i)), nullptr);
    }
    EXPECT_EQ(table.find(""), nullptr);
    EXPECT_EQ(table.find("tex"), nullptr);
}

// Thousands of names in one table share some of their filter bits: taking
// one name must leave every other name to be taken, and each name's value is
// given once, after which the name is as if gone.
TEST(NameTable, GivesEachNameOnceAndKeepsTheNamesNotYetTaken) {
    NameTable<int> table(100);
    constexpr int names = 3000;
    for (int i = 0; i < names; ++i) {
        table.add("tex" + std::to_string(i), i);
    }
    for (int i = 0; i < names; i += 2) {
        const int* value = table.take("tex" + std::to_string(i));
        ASSERT_NE(value, nullptr) << i;
        EXPECT_EQ(*value, i);
    }
    for (int i = 0; i < names; ++i) {
        const std::string name = "tex" + std::to_string(i);
        const int* value = table.take(name);
        if (i % 2 == 0) {
            EXPECT_EQ(value, nullptr) << i;
        } else {
            ASSERT_NE(value, nullptr) << i;
            EXPECT_EQ(*value, i);
        }
        EXPECT_EQ(table.take(name), nullptr) << i;
        EXPECT_EQ(table.find(name), nullptr) << i;
    }
    EXPECT_EQ(table.take("tex" + std::to_string(names)), nullptr);
}

} // namespace
} // namespace varnwick
