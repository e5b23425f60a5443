#include "catalogue/vdf_reader.h"

#include "catalogue/ascii_case.h"

#include <cstddef>
#include <optional>

namespace varnwick {

namespace {

// Searches in file order, so the first of several equal keys wins. The pointer leads into the
// vector and is valid only while that vector is alive and unchanged.
const VdfEntry* find_in(const std::vector<VdfEntry>& entries, std::string_view wanted) {
    for (const auto& entry : entries) {
        if (equal_ignoring_ascii_case(entry.key, wanted)) {
            return &entry;
        }
    }
    return nullptr;
}

// Nested blocks deeper than this are no Steam file; the limit keeps a hostile
// file from exhausting the stack.
constexpr int max_depth = 32;

class Reader {
public:
    explicit Reader(std::string_view text) : text_(text) {}

    VdfDocument read() {
        VdfDocument document;
        // Notepad and some tools start a UTF-8 file with its byte-order mark.
        if (text_.starts_with("\xEF\xBB\xBF")) {
            at_ = 3;
        }
        if (!read_entries(document.entries, 0)) {
            document.entries.clear();
            document.error = "line " + std::to_string(line_) + ": " + error_;
        }
        return document;
    }

private:
    // Reads entries until a closing brace (depth > 0) or the end (depth 0).
    bool read_entries(std::vector<VdfEntry>& into, int depth) {
        for (;;) {
            skip_space();
            if (at_end()) {
                return depth == 0 || fail("a block is not closed");
            }
            if (peek() == '}') {
                if (depth == 0) {
                    return fail("a closing brace without its block");
                }
                ++at_;
                return true;
            }
            VdfEntry entry;
            if (!read_token(entry.key)) {
                return false;
            }
            skip_space();
            if (at_end() || peek() == '}') {
                return fail("the key \"" + entry.key + "\" has no value");
            }
            if (peek() == '{') {
                if (depth + 1 > max_depth) {
                    return fail("blocks nested too deeply");
                }
                ++at_;
                entry.is_block = true;
                if (!read_entries(entry.block, depth + 1)) {
                    return false;
                }
            } else if (!read_token(entry.value)) {
                return false;
            }
            into.push_back(std::move(entry));
        }
    }

    // A key or a value: a quoted text, or a bare word up to a blank, a quote
    // or a brace, taken as it stands (no escapes), as Steam's reader takes it.
    bool read_token(std::string& into) {
        if (peek() == '"') {
            ++at_;
            return read_quoted(into);
        }
        while (!at_end()) {
            const char c = peek();
            if (c == '"' || c == '{' || c == '}' || is_blank(c)) {
                break;
            }
            if (static_cast<unsigned char>(c) < 0x20) {
                return fail("a control byte outside a quoted text");
            }
            into += c;
            ++at_;
        }
        // Only a brace stops a word before its first character here.
        return !into.empty() || fail("a block without its key");
    }

    bool read_quoted(std::string& into) {
        while (!at_end()) {
            const char c = text_[at_++];
            if (c == '"') {
                return true;
            }
            if (c == '\n') {
                ++line_;
            }
            if (c != '\\') {
                into += c;
                continue;
            }
            if (at_end()) {
                break;
            }
            if (const auto escaped = escape(text_[at_])) {
                into += *escaped;
                ++at_;
            } else {
                // As Steam reads it: a backslash before any other character is
                // kept, and the character after it read as it stands, so a
                // label such as "C:\q" reads as written.
                into += '\\';
            }
        }
        return fail("a quoted text is not closed");
    }

    // The escapes of Steam's KeyValues text: C's, less the numeric ones.
    static std::optional<char> escape(char c) {
        switch (c) {
        case 'n':
            return '\n';
        case 't':
            return '\t';
        case 'v':
            return '\v';
        case 'b':
            return '\b';
        case 'r':
            return '\r';
        case 'f':
            return '\f';
        case 'a':
            return '\a';
        case '\\':
        case '?':
        case '\'':
        case '"':
            return c;
        default:
            return std::nullopt;
        }
    }

    static bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

    void skip_space() {
        while (!at_end()) {
            const char c = peek();
            if (c == '\n') {
                ++line_;
                ++at_;
            } else if (is_blank(c)) {
                ++at_;
            } else if (c == '/' && at_ + 1 < text_.size() && text_[at_ + 1] == '/') {
                while (!at_end() && peek() != '\n') {
                    ++at_;
                }
            } else {
                return;
            }
        }
    }

    bool fail(std::string what) {
        error_ = std::move(what);
        return false;
    }
    bool at_end() const { return at_ >= text_.size(); }
    char peek() const { return text_[at_]; }

    // A view, not a copy: the text must outlive the Reader. Keys and values are copied into the
    // document.
    std::string_view text_;
    std::size_t at_ = 0;
    int line_ = 1;
    std::string error_;
};

} // namespace

const VdfEntry* VdfEntry::find(std::string_view wanted) const {
    return find_in(block, wanted);
}

const VdfEntry* VdfDocument::find(std::string_view wanted) const {
    return find_in(entries, wanted);
}

VdfDocument read_vdf(std::string_view text) {
    return Reader(text).read();
}

} // namespace varnwick
