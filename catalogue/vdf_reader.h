#pragma once
// Steam's text key-value files (libraryfolders.vdf, appmanifest_*.acf) as
// Steam's own reader takes them: keys, each followed by a value or a braced
// block of further keys (empty or not, its brace on the key's line or the
// next); a key or a value is a quoted text with the escapes \n \t \v \b \r \f
// \a \\ \? \' \" (a backslash before any other character is kept), or a bare
// word up to a blank, a quote or a brace; "//" comments to the end of a line;
// a UTF-8 byte-order mark at the start. Anything else is refused with its
// line, so that a damaged file is reported instead of half read.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace varnwick {

struct VdfEntry {
    std::string key;
    std::string value;           // empty for a block
    std::vector<VdfEntry> block; // the entries of a block
    bool is_block = false;

    // The first entry of the block whose key equals `key` without regard to
    // ASCII letter case, as Steam looks keys up.
    const VdfEntry* find(std::string_view wanted) const;
};

struct VdfDocument {
    std::vector<VdfEntry> entries; // the top level
    std::string error;             // "line N: ..." when the text does not parse

    bool ok() const { return error.empty(); }
    const VdfEntry* find(std::string_view wanted) const;
};

VdfDocument read_vdf(std::string_view text);

} // namespace varnwick
