/*
 * Finds one string value, or the prefix's kind, by going through a registry file's text line by
 * line, without building a tree of keys. Both public functions cut lines with next_line and demand
 * the same first line before they look further. The value lookup decodes names and values with
 * unescape, which moves a position along the line so that the caller can check what follows the
 * closing character. A malformed line ends the lookup with its number, while an absent key or
 * value leaves both value and error empty.
 */
#include "catalogue/wine_registry.h"

#include "catalogue/ascii_case.h"
#include "custom/utf8.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace varnwick {

namespace {

// Must equal the whole first line once its line ending is cut; even a trailing blank makes the
// file count as no registry file.
constexpr std::string_view file_header = "WINE REGISTRY Version 2";

bool is_hex(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// Needs a character that is_hex accepts. Setting bit 0x20 turns a capital into its small letter:
// 'B' (0x42) becomes 'b' (0x62), which gives 1 + 10 = 11.
unsigned hex_value(char c) {
    if (c >= '0' && c <= '9') {
        return static_cast<unsigned>(c - '0');
    }
    return static_cast<unsigned>((c | 0x20) - 'a' + 10);
}

// Reads Wine's escaped text from `at` up to the unescaped `end` character.
// UTF-16 codes are gathered first so that surrogate pairs join.
std::optional<std::string> unescape(std::string_view line, std::size_t& at, char end) {
    std::vector<std::uint32_t> codes;
    // An escaped end character does not stop the loop, because the code below consumes it together
    // with its backslash.
    while (at < line.size() && line[at] != end) {
        char c = line[at++];
        if (c != '\\') {
            // The cast keeps a byte of 0x80 or more from widening to a huge code where char is
            // signed.
            codes.push_back(static_cast<unsigned char>(c));
            continue;
        }
        if (at == line.size()) {
            return std::nullopt;
        }
        c = line[at++];
        std::uint32_t code = 0;
        if (c == 'x') {
            int digits = 0;
            // Four digits are the width of one UTF-16 code, so a hex letter after a full escape
            // stays text: \x00e9a is é and then a.
            for (; digits < 4 && at < line.size() && is_hex(line[at]); ++digits) {
                code = code * 16 + hex_value(line[at++]);
            }
            if (digits == 0) {
                return std::nullopt;
            }
        } else if (c >= '0' && c <= '7') {
            code = static_cast<std::uint32_t>(c - '0');
            // The first digit is already in code, so at most two more follow: \101 goes 1, 8, 65,
            // the letter A.
            for (int digits = 1;
                 digits < 3 && at < line.size() && line[at] >= '0' && line[at] <= '7'; ++digits) {
                code = code * 8 + static_cast<std::uint32_t>(line[at++] - '0');
            }
        } else {
            switch (c) {
            case 'a':
                code = '\a';
                break;
            case 'b':
                code = '\b';
                break;
            case 'e':
                code = 0x1B;
                break;
            case 'f':
                code = '\f';
                break;
            case 'n':
                code = '\n';
                break;
            case 'r':
                code = '\r';
                break;
            case 't':
                code = '\t';
                break;
            case 'v':
                code = '\v';
                break;
            default:
                // This is where an escaped backslash, quote or bracket loses its backslash.
                code = static_cast<unsigned char>(c);
                break;
            }
        }
        codes.push_back(code);
    }
    if (at == line.size()) {
        return std::nullopt;
    }
    ++at; // the end character
    std::string out;
    for (std::size_t i = 0; i < codes.size(); ++i) {
        std::uint32_t code = codes[i];
        if (code >= 0xD800 && code < 0xDC00 && i + 1 < codes.size() && codes[i + 1] >= 0xDC00 &&
            codes[i + 1] < 0xE000) {
            // For D83D DE00 this is 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. The ++i steps over
            // the second half, which would otherwise be written again by itself.
            code = 0x10000 + ((code - 0xD800) << 10) + (codes[++i] - 0xDC00);
        }
        append_utf8(out, code);
    }
    return out;
}

// The line that starts at `start`, without its \r\n or \n; moves `start`
// past it.
std::string_view next_line(std::string_view text, std::size_t& start) {
    const std::size_t stop = std::min(text.find('\n', start), text.size());
    std::string_view line = text.substr(start, stop - start);
    // A last line without \n leaves start at size + 1, where another call would make substr throw,
    // so callers test start first.
    start = stop + 1;
    if (line.ends_with('\r')) {
        line.remove_suffix(1);
    }
    return line;
}

std::string failure(std::size_t line_number, std::string_view what) {
    return "line " + std::to_string(line_number) + ": " + std::string(what);
}

} // namespace

RegistryLookup read_registry_string(std::string_view file_text, std::string_view key_path,
                                    std::string_view value_name) {
    RegistryLookup lookup;
    bool in_key = false;
    std::size_t line_number = 0;
    std::size_t start = 0;
    // With <= an empty text still yields one line and is refused by the header check.
    while (start <= file_text.size()) {
        const std::string_view line = next_line(file_text, start);
        ++line_number;
        if (line_number == 1) {
            if (line != file_header) {
                lookup.error = failure(1, "not a registry file written by Wine");
                return lookup;
            }
            continue;
        }
        if (line.starts_with('[')) {
            std::size_t at = 1;
            // Key lines are decoded whether or not they are the one wanted, so an unclosed bracket
            // in an unrelated key also refuses the file. Whatever follows the ] is not looked at.
            const auto key = unescape(line, at, ']');
            if (!key) {
                lookup.error = failure(line_number, "a key name is not closed with ]");
                return lookup;
            }
            in_key = equal_ignoring_ascii_case(*key, key_path);
            continue;
        }
        if (!in_key || !line.starts_with('"')) {
            continue; // comments, options, other keys' values and their continuations
        }
        std::size_t at = 1;
        const auto name = unescape(line, at, '"');
        // at now lies just past the name's closing quote; its bound is tested before the character
        // is read.
        if (!name || at >= line.size() || line[at] != '=') {
            lookup.error = failure(line_number, "a value line is not \"name\"=data");
            return lookup;
        }
        if (!equal_ignoring_ascii_case(*name, value_name)) {
            continue;
        }
        ++at;
        if (at >= line.size() || line[at] != '"') {
            // This also drops a string found earlier under the same name, so the last matching
            // line decides.
            lookup.value.reset(); // another type: str(2):, hex:, dword:
            continue;
        }
        ++at;
        auto value = unescape(line, at, '"');
        if (!value || at != line.size()) {
            lookup.error = failure(line_number, "the value's text is not closed with \"");
            return lookup;
        }
        // The search goes on, so a later line of the same name replaces this value.
        lookup.value = std::move(*value);
    }
    return lookup;
}

PrefixKind read_prefix_kind(std::string_view file_text) {
    std::size_t start = 0;
    if (next_line(file_text, start) != file_header) {
        return PrefixKind::unknown;
    }
    while (start < file_text.size()) {
        const std::string_view line = next_line(file_text, start);
        if (line.starts_with('[')) {
            break;
        }
        // The whole line must match; an arch line with another kind is passed over and the loop
        // runs on to the first key.
        if (line == "#arch=win32") {
            return PrefixKind::win32;
        }
        if (line == "#arch=win64") {
            return PrefixKind::win64;
        }
    }
    return PrefixKind::unknown;
}

} // namespace varnwick
