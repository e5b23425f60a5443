// Prints the argument texts of the shared command-line cases, one a line, for
// the check that both programs leave the same bytes.
#include "tests/support/command_line_cases.h"

#include <cstdio>

int main() {
    for (const auto& c : varnwick::testing::command_line_cases) {
        std::printf("%s\n", c.arguments.c_str());
    }
    return 0;
}
