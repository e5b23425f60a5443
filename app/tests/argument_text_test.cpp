#include "app/argument_text.h"

#include <gtest/gtest.h>

#include <string>

namespace varnwick {
namespace {

struct Case {
    const char* command_line;
    const char* arguments;
};

class ArgumentText : public ::testing::TestWithParam<Case> {};

TEST_P(ArgumentText, SkipsTheProgramNameAndTheBlanksAfterIt) {
    EXPECT_EQ(std::string(argument_text(GetParam().command_line)), GetParam().arguments);
}

INSTANTIATE_TEST_SUITE_P(
    CommandLines, ArgumentText,
    ::testing::Values(Case{"varnwick.exe no textures", "no textures"},
                      Case{"\"C:\\Program Files\\Varnwick\\varnwick.exe\" no textures silent",
                           "no textures silent"},
                      // Blanks inside and at the end of the arguments are the user's.
                      Case{"varnwick.exe \t  city  lights ", "city  lights "},
                      // Quotes around the arguments are kept: the name then matches nothing.
                      Case{"varnwick.exe \"no textures\"", "\"no textures\""},
                      // A quoted name ends at its closing quote, as the C runtime reads it.
                      Case{"\"C:\\x.exe\"city lights", "city lights"}, Case{"varnwick.exe", ""},
                      Case{"\"C:\\a b\\varnwick.exe\"", ""}, Case{"\"C:\\a b\\varnwick.exe   ", ""},
                      Case{"varnwick.exe    ", ""}, Case{"", ""}));

} // namespace
} // namespace varnwick
