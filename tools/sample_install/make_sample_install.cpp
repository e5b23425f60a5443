// Writes the sample game installation into a folder, for the demo; with the
// two numbers also that many extra maps of that many records each. The words
// "twins" and "lf" in front of the folder write the variant of that option
// (sample_install.h: disagreeing_twins, lf_presets).
#include "tools/sample_install/sample_install.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>

int main(int argc, char** argv) {
    varnwick::sample::Options options;
    for (; argc > 1; --argc, ++argv) {
        if (std::strcmp(argv[1], "twins") == 0) {
            options.disagreeing_twins = true;
        } else if (std::strcmp(argv[1], "lf") == 0) {
            options.lf_presets = true;
        } else {
            break;
        }
    }
    if (argc != 2 && argc != 4) {
        std::fprintf(stderr, "usage: make_sample_install [twins] [lf] <folder> [<extra maps> "
                             "<records each>]\n");
        return 2;
    }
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
