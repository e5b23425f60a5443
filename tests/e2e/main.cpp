// The end-to-end tests take the path of varnwick.exe from their command line:
// --varnwick=PATH, a Linux path (made a Z: path) or a Windows one.
#include "tests/e2e/program.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

std::string windows_path(std::string path) {
    if (!path.empty() && path.front() == '/') {
        path = "Z:" + path;
    }
    for (auto& c : path) {
        if (c == '/') {
            c = '\\';
        }
    }
    return path;
}

} // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    const std::string option = "--varnwick=";
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument.rfind(option, 0) == 0) {
            varnwick::e2e::set_varnwick_exe(windows_path(argument.substr(option.size())));
        }
    }
    if (varnwick::e2e::varnwick_exe().empty()) {
        std::fprintf(stderr, "usage: varnwick_e2e --varnwick=PATH [gtest options]\n");
        return 2;
    }
    return RUN_ALL_TESTS();
}
