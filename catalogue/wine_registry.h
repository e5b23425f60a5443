#pragma once
// A string value and the prefix's kind out of a Wine registry file
// (system.reg of a Wine or Proton prefix), read without Wine. Wine writes
// every character above ASCII as a \x escape of its UTF-16 code; the value
// comes back in UTF-8, the form Wine gives file names on Linux.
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

// The prefix's kind, which decides what a 32-bit program's registry view is.
enum class PrefixKind {
    unknown, // no #arch line (a Wine too old to write one), or one naming another kind
    win32,
    win64,
};

// The kind that the file's "#arch=win32" or "#arch=win64" line names; Wine
// writes it among the header's lines, before the first key, and a line after
// that counts as no header line. Never fails: a file that is no registry file
// is unknown, and read_registry_string says what is wrong with it.
PrefixKind read_prefix_kind(std::string_view file_text);

} // namespace varnwick
