/*
 * Reads a folder tree into a map from relative path to file bytes, and puts the differences
 * between two such maps into words. Equal trees give an empty text. Otherwise missing and changed
 * files come first, then files that were not expected.
 */
#include "tests/e2e/tree_snapshot.h"

#include "tests/e2e/name_fields.h"
#include "tests/support/temp_dir.h"

#include <sstream>

namespace varnwick::e2e {

namespace fs = std::filesystem;

Tree snapshot_tree(const fs::path& root, const std::set<std::string>& left_out) {
    Tree tree;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        // Keys have forward slashes, and left_out must be spelled the same way.
        const auto relative = entry.path().lexically_relative(root).generic_string();
        if (entry.is_regular_file() && !left_out.contains(relative)) {
            tree[relative] = testing::read_file(entry.path());
        }
    }
    return tree;
}

namespace {

constexpr int shown_per_file = 6;

std::string printable(const std::string& field) {
    std::string out;
    // Cuts the zeros at the end; a field of zeros only gives npos + 1, which is 0, and so an empty
    // text.
    for (char c : field.substr(0, field.find_last_not_of('\0') + 1)) {
        if (c >= 0x20 && c < 0x7F) {
            out += c;
        } else {
            out += "\\x";
            out += "0123456789ABCDEF"[(c >> 4) & 0xF];
            out += "0123456789ABCDEF"[c & 0xF];
        }
    }
    return out;
}

void describe_file(std::ostringstream& out, const std::string& path, const std::string& expected,
                   const std::string& actual) {
    // With different sizes, bytes past an insertion would all seem changed, so only the sizes are
    // told.
    if (expected.size() != actual.size()) {
        out << path << ": " << actual.size() << " bytes, expected " << expected.size() << "\n";
        return;
    }
    int shown = 0;
    for (std::size_t at = 0; at < expected.size() && shown < shown_per_file; ++at) {
        if (expected[at] == actual[at]) {
            continue;
        }
        ++shown;
        if (const auto k = record_of_name_byte(at)) {
            out << path << ": record " << *k << " name \"" << printable(name_field(actual, *k))
                << "\", expected \"" << printable(name_field(expected, *k)) << "\"\n";
            // Goes to the field's last byte, and the loop steps past it: a name with several
            // changed bytes gives one line. A field of 10 bytes at 100 sets 109, and the search
            // goes on at 110.
            at = name_offset(*k) + name_field_size - 1;
        } else {
            out << path << ": byte " << at << " changed outside the name fields\n";
        }
    }
}

} // namespace

std::string describe_differences(const Tree& expected, const Tree& actual) {
    std::ostringstream out;
    for (const auto& [path, bytes] : expected) {
        const auto found = actual.find(path);
        if (found == actual.end()) {
            out << path << ": missing\n";
        } else if (found->second != bytes) {
            describe_file(out, path, bytes, found->second);
        }
    }
    for (const auto& [path, bytes] : actual) {
        if (!expected.contains(path)) {
            out << path << ": not expected\n";
        }
    }
    return out.str();
}

} // namespace varnwick::e2e
