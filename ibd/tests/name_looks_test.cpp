/*
 * Checks two quick looks at a 64-byte name field: whether it begins with the first sixteen bytes
 * of one given name, and whether it may hold one of a set of added names. Both take a bare pointer
 * to the field, so field_of first builds each one at full size. A set must not say no to an added
 * name, while a wrong yes is allowed within a limit that the last test counts.
 */
#include "ibd/name_heads.h"
#include "ibd/name_start.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace varnwick {
namespace {

// A 64-byte name field: `name`, its zero byte, then `behind` and zeros.
std::string field_of(const std::string& name, const std::string& behind = "") {
    // The character '\0' adds a real zero byte; a "\0" literal would add nothing.
    std::string field = name + '\0' + behind;
    // Pads with zeros but would also cut a longer text, so name and behind may take 63 bytes
    // together.
    field.resize(64, '\0');
    return field;
}

struct StartCase {
    const char* label;
    std::string name;
    std::string field;
    bool begins;
};

TEST(NameStart, TellsTheFieldsThatBeginWithTheNamesFirstSixteenBytes) {
    const std::string long_name = "Custom_Tex_01234_wall"; // 21 bytes
    // "Custom_Tex_01234" is exactly sixteen bytes, so _roof behind it passes for _wall, while
    // 01235 changes the sixteenth byte and fails.
    for (const StartCase& c : {
             StartCase{"the name itself", "wall", field_of("wall"), true},
             StartCase{"the name suffixed", "wall", field_of("wall__overriden"), true},
             StartCase{"stray bytes behind the zero", "wall", field_of("wall", "xyz"), true},
             StartCase{"a shorter name", "wall", field_of("wal"), false},
             StartCase{"a shorter name with the rest behind its zero", "wall", field_of("wal", "l"),
                       false},
             StartCase{"another letter case", "wall", field_of("Wall"), false},
             StartCase{"the last byte differs", "wall", field_of("walk"), false},
             StartCase{"the sixteenth byte differs", long_name, field_of("Custom_Tex_01235_wall"),
                       false},
             StartCase{"only behind the sixteenth byte differs", long_name,
                       field_of("Custom_Tex_01234_roof"), true},
             StartCase{"an empty name", "", field_of("roof"), true},
         }) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(NameStart(c.name).begins(c.field.data()), c.begins);
    }
}

TEST(NameHeads, LetsThroughEveryFieldThatHoldsANameAddedWhateverStandsBehindIt) {
    NameHeads heads(4);
    for (const char* name : {"a", "wall", "Custom_Tex_01234", "Game_Tex"}) {
        heads.add(name);
    }
    struct Case {
        const char* label;
        std::string field;
    };
    for (const Case& c : {
             Case{"a name of one byte", field_of("a")},
             Case{"a name of one byte, stray bytes behind its zero", field_of("a", "bcdefg")},
             Case{"a short name", field_of("wall")},
             Case{"a short name, a suffix's bytes behind its zero", field_of("wall", "_overriden")},
             Case{"a long name", field_of("Custom_Tex_01234")},
             Case{"a long name suffixed", field_of("Custom_Tex_01234__overriden")},
             Case{"a name of eight bytes", field_of("Game_Tex", "xyz")},
         }) {
        SCOPED_TRACE(c.label);
        EXPECT_TRUE(heads.may_hold(c.field.data()));
    }
}

// Across a pack's worth of names: never a no for a name added, and a yes for
// only a few of the others, names of the same shape.
TEST(NameHeads, RulesOutMostFieldsThatHoldNoNameAdded) {
    // The fixed seed gives the same names on each run, so the count below does not waver.
    std::mt19937 random(7);
    const auto name_of = [&](std::size_t size) {
        std::string name;
        for (std::size_t i = 0; i < size; ++i) {
            // Gives codes 65 ('A') to 122 ('z'), so no zero byte can end a name early in its
            // field.
            name += static_cast<char>('A' + random() % 58);
        }
        return name;
    };
    std::vector<std::string> added;
    NameHeads heads(5000);
    for (int i = 0; i < 5000; ++i) {
        added.push_back(name_of(1 + random() % 30));
        heads.add(added.back());
    }
    for (const std::string& name : added) {
        ASSERT_TRUE(heads.may_hold(field_of(name, name_of(3)).data())) << name;
    }
    int yes = 0;
    for (int i = 0; i < 5000; ++i) {
        yes += heads.may_hold(field_of(name_of(8 + random() % 20)).data()) ? 1 : 0;
    }
    // Up to 624 yeses pass.
    EXPECT_LT(yes, 5000 / 8);
}

} // namespace
} // namespace varnwick
