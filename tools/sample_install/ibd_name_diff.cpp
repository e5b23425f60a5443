// Compares two copies of a folder and prints which IBD name fields changed,
// and any other byte that changed, for the demo. With --names, a name field
// counts as changed only where its name (the bytes before its first zero)
// did, and the exit status is 1 when anything changed: for the tests, where a
// run cut short may leave bytes behind a name's zero.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// A record is one type byte, the 64-byte name and 239 further bytes, so the first name field
// starts at byte 93 and the second at byte 397.
constexpr std::size_t header_size = 92;
constexpr std::size_t record_size = 304;
constexpr std::size_t name_size = 64;

std::string read_all(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A field without a zero byte comes back whole, because find then gives npos.
std::string name_in(const std::string& field) {
    return field.substr(0, field.find('\0'));
}

// Counted from the start of its record, the type byte is 0 and the name is 1 to 64: bytes 93 to
// 156 are inside, byte 157 is not. The lower bound is tested first because the unsigned
// subtraction would wrap for a byte of the header.
bool inside_name_field(std::size_t at) {
    return at >= header_size + 1 && (at - header_size) % record_size >= 1 &&
           (at - header_size) % record_size <= name_size;
}

// Returns the number of changes it printed.
int compare_file(const std::string& relative, const std::string& before, const std::string& after,
                 bool names_only) {
    if (before.size() != after.size()) {
        std::printf("%s: length changed from %zu to %zu bytes\n", relative.c_str(), before.size(),
                    after.size());
        return 1;
    }
    int changes = 0;
    for (std::size_t at = header_size + 1; at + name_size <= before.size(); at += record_size) {
        const auto old_field = before.substr(at, name_size);
        const auto new_field = after.substr(at, name_size);
        if (names_only ? name_in(old_field) != name_in(new_field) : old_field != new_field) {
            std::printf("%s: record %zu: %s -> %s\n", relative.c_str(),
                        (at - header_size - 1) / record_size, name_in(old_field).c_str(),
                        name_in(new_field).c_str());
            ++changes;
        }
    }
    for (std::size_t at = 0; at < before.size(); ++at) {
        if (before[at] != after[at] && !inside_name_field(at)) {
            std::printf("%s: byte %zu changed outside the name fields\n", relative.c_str(), at);
            return changes + 1;
        }
    }
    return changes;
}

} // namespace

int main(int argc, char** argv) {
    const bool names_only = argc == 4 && std::string(argv[1]) == "--names";
    if (argc != 3 && !names_only) {
        std::fprintf(stderr, "usage: ibd_name_diff [--names] <folder before> <folder after>\n");
        return 2;
    }
    const fs::path before_root = argv[argc - 2];
    const fs::path after_root = argv[argc - 1];
    std::vector<fs::path> files; // in name order, so that the listing reads the same each time
    for (const auto& entry : fs::recursive_directory_iterator(before_root)) {
        if (entry.is_regular_file()) {
            files.push_back(fs::relative(entry.path(), before_root));
        }
    }
    std::sort(files.begin(), files.end());
    int changes = 0;
    for (const auto& relative : files) {
        const auto after_path = after_root / relative;
        if (!fs::exists(after_path)) {
            std::printf("%s: removed\n", relative.generic_string().c_str());
            ++changes;
            continue;
        }
        const auto before = read_all(before_root / relative);
        const auto after = read_all(after_path);
        if (before != after) {
            changes += compare_file(relative.generic_string(), before, after, names_only);
        }
    }
    if (changes == 0) {
        std::printf("no file changed\n");
    }
    return names_only && changes != 0 ? 1 : 0;
}
