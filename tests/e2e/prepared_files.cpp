/*
 * Keeps one folder path for the whole process, empty until the setter is called.
 */
#include "tests/e2e/prepared_files.h"

namespace varnwick::e2e {

namespace {
std::string limit_textures;
} // namespace

void set_entry_limit_textures(const std::string& folder) {
    limit_textures = folder;
}

const std::string& entry_limit_textures() {
    return limit_textures;
}

} // namespace varnwick::e2e
