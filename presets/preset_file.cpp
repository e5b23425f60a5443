/*
 * Reads a preset file into the state in three steps: the raw bytes are loaded up to a size bound,
 * brought to code page 1252, and split into lines from which the preset names are taken. The order
 * matters, because lines and names are both cut from the converted bytes and so share one
 * encoding.
 */
#include "presets/preset_file.h"

#include "custom/code_page_1252.h"

#include <cerrno>
#include <cstdio>
#include <memory>
#include <optional>

namespace varnwick {

std::vector<std::string> split_preset_lines(std::string_view bytes) {
    std::vector<std::string> lines;
    std::string line;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] != '\r' && bytes[i] != '\n') {
            line += bytes[i];
            continue;
        }
        // CR LF counts as one end, so its LF is skipped here. "a\r\nb\n\nc" gives "a", "b", "" and
        // "c": empty lines inside the file are kept.
        if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') {
            ++i;
        }
        lines.push_back(std::move(line));
        // A moved-from string has an unspecified value, so it must be cleared before the next line
        // is collected in it.
        line.clear();
    }
    // The last line needs no end; an end at the very end of the file opens no
    // further line.
    if (!line.empty()) {
        lines.push_back(std::move(line));
    }
    return lines;
}

namespace {

struct FileCloser {
    // unique_ptr does not call its deleter for a null pointer, so a failed fopen never reaches
    // fclose.
    void operator()(std::FILE* f) const { std::fclose(f); }
};

// The whole file, read in binary mode so that no C runtime rewrites line
// ends, and no further than one byte past the bound: a device such as
// /dev/zero never ends.
std::optional<std::string> read_whole_file(const std::string& path) {
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
    if (!file) {
        return std::nullopt;
    }
    std::string bytes;
    char block[16384];
    std::size_t got = 0;
    while ((got = std::fread(block, 1, sizeof block, file.get())) > 0) {
        bytes.append(block, got);
        // The size is checked after each block is appended, so exactly 67,108,864 bytes (64 MiB)
        // still pass and one more fails.
        if (bytes.size() > max_preset_file_bytes) {
            errno = EFBIG;
            return std::nullopt;
        }
    }
    // fread returns 0 both at the end and on an error; without this test a partly read file would
    // pass for a whole one.
    if (std::ferror(file.get())) {
        return std::nullopt;
    }
    return bytes;
}

} // namespace

std::string preset_bytes_in_1252(std::string bytes) {
    constexpr std::string_view byte_order_mark = "\xEF\xBB\xBF";
    if (bytes.starts_with(byte_order_mark)) {
        // The mark is cut off first, since it would otherwise become part of the first line and of
        // a preset name there.
        return utf8_to_1252_as_wine(std::string_view(bytes).substr(byte_order_mark.size()));
    }
    if (holds_non_ascii(bytes) && is_utf8(bytes)) {
        return utf8_to_1252_as_wine(bytes);
    }
    return bytes;
}

bool import_presetS(State& state, const std::string& path) {
    // Everything is cleared before the read, so a failure leaves no presets of an earlier file
    // behind.
    state.preset_lines.clear();
    state.preset_names.clear();
    state.preset_lines_dropped = 0;
    state.preset_names_dropped.clear();
    auto bytes = read_whole_file(path);
    if (!bytes) {
        return false;
    }
    *bytes = preset_bytes_in_1252(std::move(*bytes));
    std::vector<std::string> lines = split_preset_lines(*bytes);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const auto brace = lines[i].find('{');
        if (brace != std::string::npos) {
            auto& names = i < max_entries ? state.preset_names : state.preset_names_dropped;
            names.push_back(lines[i].substr(0, brace));
        }
    }
    if (lines.size() > max_entries) {
        state.preset_lines_dropped = lines.size() - max_entries;
        lines.resize(max_entries);
    }
    state.preset_lines = std::move(lines);
    return true;
}

} // namespace varnwick
