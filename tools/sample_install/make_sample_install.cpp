// Writes the sample game installation into a folder, for the demo.
#include "tools/sample_install/sample_install.h"

#include <cstdio>
#include <exception>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_sample_install <folder>\n");
        return 2;
    }
    try {
        const auto layout = varnwick::sample::write_sample_install(argv[1]);
        std::printf("sample install written to %s (%zu IBD tables)\n", argv[1],
                    layout.tables.size());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "make_sample_install: %s\n", e.what());
        return 1;
    }
    return 0;
}
