// The end-to-end tests take the path of varnwick.exe from their command line:
// --varnwick=PATH, a Linux path (made a Z: path) or a Windows one; likewise
// --entry-limit-textures=FOLDER for the files made before the run.
#include "tests/e2e/prepared_files.h"
#include "tests/e2e/program.h"
#include "tests/e2e/windows_path.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    const std::string program_option = "--varnwick=";
    const std::string textures_option = "--entry-limit-textures=";
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument.rfind(program_option, 0) == 0) {
            varnwick::e2e::set_varnwick_exe(
                varnwick::e2e::windows_path(argument.substr(program_option.size())));
        } else if (argument.rfind(textures_option, 0) == 0) {
            varnwick::e2e::set_entry_limit_textures(
                varnwick::e2e::windows_path(argument.substr(textures_option.size())));
        }
    }
    if (varnwick::e2e::varnwick_exe().empty()) {
        std::fprintf(stderr, "usage: varnwick_e2e --varnwick=PATH [--entry-limit-textures=FOLDER] "
                             "[gtest options]\n");
        return 2;
    }
    return RUN_ALL_TESTS();
}
