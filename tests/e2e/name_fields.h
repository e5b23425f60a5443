#pragma once
// Where the IBD name fields lie, and what a test expects the two writes to
// leave in them.
#include "tools/sample_install/sample_install.h"

#include "tests/e2e/tree_snapshot.h"

#include <cstddef>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace varnwick::e2e {

inline constexpr std::size_t name_field_size = 64;
inline constexpr const char* suffix = "__overriden";

std::size_t name_offset(std::size_t k);
std::string name_field(const std::string& ibd, std::size_t k);
// The record whose name field holds byte `at`, if any.
std::optional<std::size_t> record_of_name_byte(std::size_t at);

// A custom texture's file name without its last four characters.
std::string base_of(const std::string& file_name);
std::set<std::string> bases_of(const std::vector<std::string>& file_names);

// `tree` after every texture record of the tables that names one of `bases`
// (plain or suffixed) has been put into the suffixed form when its base is in
// `overridden` and into the plain form otherwise.
Tree with_overrides(Tree tree, const sample::Layout& layout, const std::set<std::string>& bases,
                    const std::set<std::string>& overridden);

// `tree` after every texture record of `base` has been flipped between the
// plain and the suffixed form.
Tree with_texture_flipped(Tree tree, const sample::Layout& layout, const std::string& base);

} // namespace varnwick::e2e
