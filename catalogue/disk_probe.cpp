/*
 * Asks the disk through error codes, so that a failed query becomes an ordinary result instead of
 * a file system exception.
 */
#include "catalogue/disk_probe.h"

#include <fstream>
#include <sstream>
#include <system_error>

namespace varnwick {

namespace fs = std::filesystem;

bool is_folder(const fs::path& path) {
    std::error_code error;
    return fs::is_directory(path, error);
}

std::optional<std::string> read_text(const fs::path& path, std::vector<std::string>& notes) {
    std::error_code error;
    if (!fs::is_regular_file(path, error)) {
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    // An empty file sets the fail bit on bytes, not on in, so it comes back as empty text.
    if (!in) {
        notes.push_back(path.string() + ": could not be read");
        return std::nullopt;
    }
    return bytes.str();
}

fs::path same_folder_key(const fs::path& path) {
    std::error_code error;
    const fs::path canonical = fs::weakly_canonical(path, error);
    // The fallback works on the text alone and leaves links unresolved.
    return error ? path.lexically_normal() : canonical;
}

} // namespace varnwick
