#pragma once
// A string value out of a Wine registry file (system.reg of a Wine or Proton
// prefix), read without Wine. Wine writes every character above ASCII as a
// \x escape of its UTF-16 code; the value comes back in UTF-8, the form Wine
// gives file names on Linux.
#include <optional>
#include <string>
#include <string_view>

namespace varnwick {

struct RegistryLookup {
    // The value, when the key holds it as a plain string (REG_SZ). A value of
    // another type counts as absent, as it does for the Windows program.
    std::optional<std::string> value;
    std::string error; // "line N: ..." when the file is not a registry file Wine wrote

    bool ok() const { return error.empty(); }
};

// `key_path` is relative to the file's root ("Software\Ion Storm\..."), with
// single backslashes; keys and value names match without regard to ASCII case.
RegistryLookup read_registry_string(std::string_view file_text, std::string_view key_path,
                                    std::string_view value_name);

} // namespace varnwick
