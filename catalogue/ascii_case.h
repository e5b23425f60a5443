#pragma once
// Letter case as Windows paths, registry keys and Steam keys ignore it: ASCII
// A-Z against a-z; every other byte stands for itself.
#include <string_view>

namespace varnwick {

bool equal_ignoring_ascii_case(std::string_view a, std::string_view b);

} // namespace varnwick
