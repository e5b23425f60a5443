// Writes the full-pack install of the benchmark into a fresh folder, for the
// runs of the real program under Wine: made natively, since Wine looks through
// a whole folder for every new name made in it.
#include "bench/large_install.h"

#include <cstdio>
#include <exception>
#include <filesystem>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_large_install FOLDER\n");
        return 2;
    }
    try {
        const std::filesystem::path root = argv[1];
        std::filesystem::remove_all(root);
        varnwick::bench::write_large_install(root, varnwick::bench::InstallSize{});
    } catch (const std::exception& fault) {
        std::fprintf(stderr, "make_large_install: %s\n", fault.what());
        return 1;
    }
    return 0;
}
