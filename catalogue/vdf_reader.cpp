#include "catalogue/vdf_reader.h"

#include "catalogue/ascii_case.h"

#include <cstddef>

namespace varnwick {

namespace {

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
            if (!read_string(entry.key)) {
                return false;
            }
            skip_space();
            if (at_end()) {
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
            } else if (!read_string(entry.value)) {
                return false;
            }
            into.push_back(std::move(entry));
        }
    }

    bool read_string(std::string& into) {
        if (peek() != '"') {
            return fail("expected a quoted text");
        }
        ++at_;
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
            const char escaped = text_[at_++];
            switch (escaped) {
            case '\\':
            case '"':
                into += escaped;
                break;
            case 'n':
                into += '\n';
                break;
            case 't':
                into += '\t';
                break;
            default:
                // As Steam reads it: a backslash before any other character is
                // kept with it, so a label such as "C:\q" reads as written.
                into += '\\';
                --at_; // read again as it stands, a newline counted
                break;
            }
        }
        return fail("a quoted text is not closed");
    }

    void skip_space() {
        while (!at_end()) {
            const char c = peek();
            if (c == '\n') {
                ++line_;
                ++at_;
            } else if (c == ' ' || c == '\t' || c == '\r') {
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
