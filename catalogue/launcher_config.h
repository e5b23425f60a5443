#pragma once
// Just enough of the launchers' own file formats to find the Wine prefixes
// they name: string values of JSON (Heroic) and plain keys of YAML (Lutris,
// Bottles). Neither is a whole parser; text they cannot read gives nothing.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace varnwick {

// Every string value whose key is `key`, at any depth, in file order, with
// JSON's escapes decoded to UTF-8. Strings are read as strings, so a key
// spelled inside another value is not taken for one.
std::vector<std::string> json_string_values(std::string_view text, std::string_view key);

// The value of `key` in the YAML mapping `block` (empty: the top level), as
// a plain, single- or double-quoted scalar on the key's own line; none when
// the key is not there or has no value on its line.
std::optional<std::string> yaml_value(std::string_view text, std::string_view block,
                                      std::string_view key);

} // namespace varnwick
