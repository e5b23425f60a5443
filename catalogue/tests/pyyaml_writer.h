#pragma once
// Lines of YAML as PyYAML's emitter writes them with its defaults (80
// columns, no raw UTF-8), the way Lutris and Bottles save their files: the
// fixtures that stand for those files are made with it.
#include <string>
#include <string_view>

namespace varnwick::testing {

// "<indent>key: value\n" for a block mapping at `indent` columns, whose
// nested blocks go `step` further in (2 for Lutris, 4 for Bottles). The
// value is plain where PyYAML keeps it plain, folded at a blank past 80
// columns; single-quoted where a plain one would be misread; double-quoted
// with \x, \u and \U escapes, folded with an escaped line end, when it holds
// a character outside printable ASCII.
std::string pyyaml_line(std::string_view key, std::string_view utf8_value, int indent, int step);

} // namespace varnwick::testing
