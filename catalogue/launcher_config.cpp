#include "catalogue/launcher_config.h"

#include "custom/utf8.h"

#include <cstddef>
#include <cstdint>

namespace varnwick {

namespace {

std::optional<std::uint32_t> hex4(std::string_view text, std::size_t at) {
    if (at + 4 > text.size()) {
        return std::nullopt;
    }
    std::uint32_t code = 0;
    for (std::size_t i = at; i < at + 4; ++i) {
        const char c = text[i];
        const int digit = c >= '0' && c <= '9'   ? c - '0'
                          : c >= 'a' && c <= 'f' ? c - 'a' + 10
                          : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                 : -1;
        if (digit < 0) {
            return std::nullopt;
        }
        code = code * 16 + static_cast<std::uint32_t>(digit);
    }
    return code;
}

// The JSON string that starts at the quote `at`; `at` ends past its closing
// quote. None when it is not closed or holds an escape JSON does not have.
std::optional<std::string> json_string(std::string_view text, std::size_t& at) {
    std::string out;
    for (++at; at < text.size(); ++at) {
        const char c = text[at];
        if (c == '"') {
            ++at;
            return out;
        }
        if (c != '\\') {
            out += c;
            continue;
        }
        if (++at == text.size()) {
            return std::nullopt;
        }
        switch (text[at]) {
        case '"':
        case '\\':
        case '/':
            out += text[at];
            break;
        case 'b':
            out += '\b';
            break;
        case 'f':
            out += '\f';
            break;
        case 'n':
            out += '\n';
            break;
        case 'r':
            out += '\r';
            break;
        case 't':
            out += '\t';
            break;
        case 'u': {
            auto code = hex4(text, at + 1);
            if (!code) {
                return std::nullopt;
            }
            at += 4;
            if (*code >= 0xD800 && *code < 0xDC00 && at + 2 < text.size() && text[at + 1] == '\\' &&
                text[at + 2] == 'u') {
                if (const auto low = hex4(text, at + 3); low && *low >= 0xDC00 && *low < 0xE000) {
                    code = 0x10000 + ((*code - 0xD800) << 10) + (*low - 0xDC00);
                    at += 6;
                }
            }
            append_utf8(out, *code);
            break;
        }
        default:
            return std::nullopt;
        }
    }
    return std::nullopt;
}

bool is_blank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

std::size_t skip_blanks(std::string_view text, std::size_t at) {
    while (at < text.size() && is_blank(text[at])) {
        ++at;
    }
    return at;
}

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && is_blank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && is_blank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

std::optional<std::string> yaml_scalar(std::string_view text) {
    text = trimmed(text);
    if (text.empty()) {
        return std::nullopt;
    }
    std::string out;
    if (text.front() == '\'') {
        for (std::size_t at = 1; at < text.size(); ++at) {
            if (text[at] != '\'') {
                out += text[at];
            } else if (at + 1 < text.size() && text[at + 1] == '\'') {
                out += '\'';
                ++at;
            } else {
                return out;
            }
        }
        return std::nullopt;
    }
    if (text.front() == '"') {
        std::size_t at = 0;
        return json_string(text, at); // YAML's double quotes escape as JSON does
    }
    if (const auto comment = text.find(" #"); comment != std::string_view::npos) {
        text = trimmed(text.substr(0, comment));
    }
    return std::string(text);
}

} // namespace

std::vector<std::string> json_string_values(std::string_view text, std::string_view key) {
    std::vector<std::string> values;
    for (std::size_t at = 0; at < text.size();) {
        if (text[at] != '"') {
            ++at;
            continue;
        }
        const auto name = json_string(text, at);
        if (!name) {
            break;
        }
        std::size_t next = skip_blanks(text, at);
        if (*name != key || next >= text.size() || text[next] != ':') {
            continue;
        }
        next = skip_blanks(text, next + 1);
        if (next < text.size() && text[next] == '"') {
            if (auto value = json_string(text, next)) {
                values.push_back(std::move(*value));
            }
            at = next;
        }
    }
    return values;
}

std::optional<std::string> yaml_value(std::string_view text, std::string_view block,
                                      std::string_view key) {
    bool in_block = block.empty();
    std::size_t child_indent = 0; // the indentation of the block's keys, from its first line
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t stop = std::min(text.find('\n', start), text.size());
        const std::string_view line = text.substr(start, stop - start);
        start = stop + 1;
        const std::size_t indent = line.find_first_not_of(' ');
        if (indent == std::string_view::npos || line[indent] == '#' || trimmed(line).empty()) {
            continue;
        }
        const std::string_view content = line.substr(indent);
        const std::size_t colon = content.find(':');
        const std::string_view name = colon == std::string_view::npos
                                          ? std::string_view()
                                          : trimmed(content.substr(0, colon));
        if (indent == 0 && !block.empty()) {
            in_block = name == block;
            child_indent = 0;
            continue;
        }
        if (!in_block) {
            continue;
        }
        if (!block.empty() && child_indent == 0) {
            child_indent = indent;
        }
        if (indent == child_indent && name == key &&
            (colon + 1 == content.size() || is_blank(content[colon + 1]))) {
            return yaml_scalar(content.substr(colon + 1));
        }
    }
    return std::nullopt;
}

} // namespace varnwick
