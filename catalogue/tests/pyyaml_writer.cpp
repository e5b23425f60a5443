/*
 * Turns one key and value into YAML text in three stages: the UTF-8 value is decoded to code
 * points, these and the raw text pick a scalar style, and that style's function sends pieces to a
 * Writer. The Writer keeps the running column, which the style functions consult to decide where
 * to fold. The plain and single-quoted paths walk bytes, which is enough because they only receive
 * printable ASCII; the double-quoted path walks code points.
 */
#include "catalogue/tests/pyyaml_writer.h"

#include <cstdint>
#include <cstdio>
#include <vector>

namespace varnwick::testing {

namespace {

// Compared with > against the column already reached, so a line may run past it: at column 80 a
// blank is still written, at 81 it becomes a fold.
constexpr std::size_t best_width = 80;

// Expects well-formed UTF-8, as the lead byte alone sets how many bytes are consumed. C3 A9 gives
// 0x03, then (0x03 << 6) | 0x29 = 0xE9.
std::vector<std::uint32_t> code_points(std::string_view utf8) {
    std::vector<std::uint32_t> out;
    for (std::size_t at = 0; at < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[at]);
        const int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        std::uint32_t code = length == 1   ? lead
                             : length == 2 ? lead & 0x1F
                             : length == 3 ? lead & 0x0F
                                           : lead & 0x07;
        for (int i = 1; i < length; ++i) {
            code = (code << 6) | (static_cast<unsigned char>(utf8[at + i]) & 0x3F);
        }
        out.push_back(code);
        at += length;
    }
    return out;
}

bool is_printable_ascii(std::uint32_t c) {
    return c >= 0x20 && c <= 0x7E;
}

// PyYAML's analysis of a scalar, for the texts a launcher keeps: plain
// unless it could be read as something else.
bool plain_allowed(std::string_view text) {
    // The empty test must come first, since front() and back() need a character. An empty value
    // thus ends up as ''.
    if (text.empty() || text.front() == ' ' || text.back() == ' ' || text.back() == ':') {
        return false;
    }
    if (std::string_view("#,[]{}&*!|>'\"%@`").find(text.front()) != std::string_view::npos) {
        return false;
    }
    // These three are indicators only when alone or before a blank: "-x" stays plain, "- x" gets
    // quoted.
    if ((text.front() == '-' || text.front() == '?' || text.front() == ':') &&
        (text.size() == 1 || text[1] == ' ')) {
        return false;
    }
    return text.find(": ") == std::string_view::npos && text.find(" #") == std::string_view::npos;
}

class Writer {
public:
    Writer(int indent, int step) : continuation_(static_cast<std::size_t>(indent + step)) {}

    // Data must hold no newline: the column grows by the byte count and is reset only in
    // break_line().
    void write(std::string_view data) {
        out_ += data;
        column_ += data.size();
    }
    // The emitter's write_indent: a new line, indented for the value.
    void break_line() {
        out_ += '\n';
        out_ += std::string(continuation_, ' ');
        column_ = continuation_;
    }
    std::size_t column() const { return column_; }
    std::string text() const { return out_; }

private:
    std::size_t continuation_;
    std::string out_;
    std::size_t column_ = 0;
};

void write_plain(Writer& w, std::string_view text) {
    w.write(" ");
    bool spaces = false;
    std::size_t start = 0;
    // Runs one step past the last byte so that the final word is flushed too; start marks the
    // first byte not yet written.
    for (std::size_t end = 0; end <= text.size(); ++end) {
        const bool at_end = end == text.size();
        const char ch = at_end ? '\0' : text[end];
        if (spaces) {
            if (at_end || ch != ' ') {
                // Only a single blank may turn into a line break, because a reader folds the break
                // back into one space. Longer runs are written as they are.
                if (start + 1 == end && w.column() > best_width) {
                    w.break_line();
                } else {
                    w.write(text.substr(start, end - start));
                }
                start = end;
            }
        } else if (at_end || ch == ' ') {
            w.write(text.substr(start, end - start));
            start = end;
        }
        spaces = !at_end && ch == ' ';
    }
}

void write_single_quoted(Writer& w, std::string_view text) {
    w.write(" '");
    bool spaces = false;
    std::size_t start = 0;
    for (std::size_t end = 0; end <= text.size(); ++end) {
        const bool at_end = end == text.size();
        const char ch = at_end ? '\0' : text[end];
        if (spaces) {
            if (at_end || ch != ' ') {
                // Blanks that touch the opening or closing quote are kept on the line, not folded.
                if (start + 1 == end && w.column() > best_width && start != 0 && !at_end) {
                    w.break_line();
                } else {
                    w.write(text.substr(start, end - start));
                }
                start = end;
            }
        } else if (at_end || ch == ' ' || ch == '\'') {
            if (start < end) {
                w.write(text.substr(start, end - start));
                start = end;
            }
        }
        // A quote is doubled and start skips it: "it's" is written as it, '', s.
        if (ch == '\'') {
            w.write("''");
            start = end + 1;
        }
        spaces = !at_end && ch == ' ';
    }
    w.write("'");
}

std::string escape(std::uint32_t c) {
    switch (c) {
    case 0:
        return "\\0";
    case 0x07:
        return "\\a";
    case 0x08:
        return "\\b";
    case 0x09:
        return "\\t";
    case 0x0A:
        return "\\n";
    case 0x0B:
        return "\\v";
    case 0x0C:
        return "\\f";
    case 0x0D:
        return "\\r";
    case 0x1B:
        return "\\e";
    case '"':
        return "\\\"";
    case '\\':
        return "\\\\";
    case 0x85:
        return "\\N";
    case 0xA0:
        return "\\_";
    case 0x2028:
        return "\\L";
    case 0x2029:
        return "\\P";
    default:
        break;
    }
    // Named escapes are handled above; the rest take the shortest hex form that fits, so 0xE9
    // gives \xE9 and 0x1F600 gives \U0001F600.
    char buffer[16];
    if (c <= 0xFF) {
        std::snprintf(buffer, sizeof buffer, "\\x%02X", static_cast<unsigned>(c));
    } else if (c <= 0xFFFF) {
        std::snprintf(buffer, sizeof buffer, "\\u%04X", static_cast<unsigned>(c));
    } else {
        std::snprintf(buffer, sizeof buffer, "\\U%08X", static_cast<unsigned>(c));
    }
    return buffer;
}

void write_double_quoted(Writer& w, const std::vector<std::uint32_t>& text) {
    // The narrowing cast loses nothing, as pending runs hold printable ASCII only. Yields an empty
    // string when from is past to.
    const auto ascii = [&](std::size_t from, std::size_t to) {
        std::string data;
        for (std::size_t i = from; i < to; ++i) {
            data += static_cast<char>(text[i]);
        }
        return data;
    };
    w.write(" \"");
    std::size_t start = 0;
    for (std::size_t end = 0; end <= text.size(); ++end) {
        const bool at_end = end == text.size();
        const std::uint32_t ch = at_end ? 0 : text[end];
        if (at_end || ch == '"' || ch == '\\' || ch == 0xFEFF || !is_printable_ascii(ch)) {
            if (start < end) {
                w.write(ascii(start, end));
                start = end;
            }
            if (!at_end) {
                w.write(escape(ch));
                start = end + 1;
            }
        }
        // Folds at a blank, at an escape or just after one, but not at the first or last
        // character. After an escape start is end + 1, so the unsigned difference wraps and the
        // sum is column() - 1: column 82 folds, 81 does not.
        if (0 < end && end + 1 < text.size() && (ch == ' ' || start >= end) &&
            w.column() + (end - start) > best_width) {
            // The backslash escapes the line break, so a reader joins both lines without adding a
            // space.
            std::string data = ascii(start, end) + "\\";
            if (start < end) {
                start = end;
            }
            w.write(data);
            w.break_line();
            // A leading blank would be dropped as indentation; the backslash before it keeps it in
            // the value.
            if (text[start] == ' ') {
                w.write("\\");
            }
        }
    }
    w.write("\"");
}

} // namespace

std::string pyyaml_line(std::string_view key, std::string_view utf8_value, int indent, int step) {
    Writer w(indent, step);
    w.write(std::string(static_cast<std::size_t>(indent), ' '));
    w.write(key);
    // No blank follows here, since each style function writes its own before the value.
    w.write(":");
    const auto codes = code_points(utf8_value);
    bool ascii = true;
    for (const auto c : codes) {
        ascii = ascii && is_printable_ascii(c);
    }
    // Must be decided first: the other two styles have no way to write an escape.
    if (!ascii) {
        write_double_quoted(w, codes);
    } else if (plain_allowed(utf8_value)) {
        write_plain(w, utf8_value);
    } else {
        write_single_quoted(w, utf8_value);
    }
    return w.text() + "\n";
}

} // namespace varnwick::testing
