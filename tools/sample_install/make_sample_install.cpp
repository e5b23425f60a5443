// Writes the sample game installation into a folder, for the demo; with the
// two numbers also that many extra maps of that many records each.
#include "tools/sample_install/sample_install.h"

#include <cstdio>
#include <cstdlib>
#include <exception>

int main(int argc, char** argv) {
    if (argc != 2 && argc != 4) {
        std::fprintf(stderr, "usage: make_sample_install <folder> [<extra maps> <records each>]\n");
        return 2;
    }
    varnwick::sample::Options options;
    if (argc == 4) {
        options.filler_maps = std::atoi(argv[2]);
        options.filler_records = std::atoi(argv[3]);
    }
    try {
        const auto layout = varnwick::sample::write_sample_install(argv[1], options);
        std::printf("sample install written to %s (%zu IBD tables)\n", argv[1],
                    layout.tables.size());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "make_sample_install: %s\n", e.what());
        return 1;
    }
    return 0;
}
