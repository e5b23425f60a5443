/*
 * Checks the comparison of a 64-byte name field with the first sixteen bytes of a name, or with
 * all of a shorter one. A yes means only that the field begins that way: a suffix or another
 * ending may follow.
 */
#include "ibd/name_start.h"

#include <gtest/gtest.h>

#include <string>

namespace varnwick {
namespace {

// A 64-byte name field: `name`, its zero byte, then `behind` and zeros.
std::string field_of(const std::string& name, const std::string& behind = "") {
    // The zero byte goes in as a character, so that behind lands after the end of the name.
    std::string field = name + '\0' + behind;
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
    // For "wall" against "wal", the field's zero byte meets the second l and the answer is no,
    // even with an l behind that zero. An empty name has no byte to differ.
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

} // namespace
} // namespace varnwick
