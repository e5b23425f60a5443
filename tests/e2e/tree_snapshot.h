#pragma once
// Every file below a folder with its bytes, so that a test can tell exactly
// which bytes of an install a run changed.
#include <filesystem>
#include <map>
#include <set>
#include <string>

namespace varnwick::e2e {

// Relative path ('/' separated) -> the file's bytes.
using Tree = std::map<std::string, std::string>;

// Throws std::runtime_error when a file cannot be read (for instance while
// the program holds it without sharing). The files in `left_out` (relative
// paths) are not read.
Tree snapshot_tree(const std::filesystem::path& root, const std::set<std::string>& left_out = {});

// Empty when the trees are equal; otherwise one line per difference, with the
// IBD name fields that differ spelled out.
std::string describe_differences(const Tree& expected, const Tree& actual);

} // namespace varnwick::e2e
