// The readers of the files that the Linux program's search for the game
// opens in the player's home (Steam's files, a Wine registry and its
// prefix's kind, the launchers' JSON and YAML) pass over arbitrary bytes
// without a fault escaping them;
// and a value written in each format's own escapes reads back as exactly the
// bytes it was made from.
//
// Input: a byte that picks the reader (low 2 bits), then the text.
#include "catalogue/launcher_config.h"
#include "catalogue/vdf_reader.h"
#include "catalogue/wine_registry.h"
#include "custom/utf8.h"
#include "fuzz/support/fuzz_check.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

using fuzzing::check;

// As Steam writes a value: only the quote and the backslash escaped.
std::string vdf_escaped(std::string_view bytes) {
    std::string out;
    for (const char c : bytes) {
        if (c == '"' || c == '\\') {
            out += '\\';
        }
        out += c;
    }
    return out;
}

std::string json_escaped(std::string_view bytes) {
    static constexpr char hex[] = "0123456789abcdef";
    std::string out;
    for (const char c : bytes) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (u < 0x20) {
            out += "\\u00";
            out += hex[u >> 4];
            out += hex[u & 15];
        } else {
            out += c;
        }
    }
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzing::input_reader input(data, size);
    const std::uint8_t kind = input.byte() & 3;
    const std::string text(input.rest());
    switch (kind) {
    case 0: {
        const varnwick::VdfDocument document = varnwick::read_vdf(text);
        check(document.ok() || document.entries.empty(), "a refused file keeps no entries");
        const varnwick::VdfDocument written =
            varnwick::read_vdf("\"k\" \"" + vdf_escaped(text) + "\"");
        check(written.ok(), "an escaped value reads");
        check(written.find("k") != nullptr && written.find("k")->value == text,
              "an escaped value reads back as its bytes");
        break;
    }
    case 1:
        (void)varnwick::read_prefix_kind(text);
        (void)varnwick::read_registry_string(
            text, "Software\\Wow6432Node\\Ion Storm\\Deus Ex - Invisible War", "ION_ROOT_PC");
        break;
    case 2: {
        const varnwick::ConfigDocument document = varnwick::read_json(text);
        check(document.ok() || document.root.children.empty(), "a refused file keeps no values");
        const auto written =
            varnwick::read_json("{\"winePrefix\": \"" + json_escaped(text) + "\"}");
        // JSON's texts are UTF-8: bytes that are none are refused, never changed.
        check(!written.ok() || written.root.text_at({"winePrefix"}) == text,
              "an escaped JSON value reads back as its bytes");
        break;
    }
    default: {
        const varnwick::ConfigDocument document = varnwick::read_yaml(text);
        check(document.ok() || document.root.children.empty(), "a refused file keeps no values");
        (void)document.root.text_at({"game", "prefix"});
        // Each byte as the code point of its number, as PyYAML escapes the
        // letters beyond ASCII.
        std::string escaped;
        std::string meant;
        for (const char c : text) {
            const auto code = static_cast<unsigned char>(c);
            escaped += "\\x";
            escaped += "0123456789ABCDEF"[code >> 4];
            escaped += "0123456789ABCDEF"[code & 15];
            varnwick::append_utf8(meant, code);
        }
        const auto written = varnwick::read_yaml("game:\n  prefix: \"" + escaped + "\"\n");
        check(written.ok() && written.root.text_at({"game", "prefix"}) == meant,
              "a YAML value in \\x escapes reads back as its code points");
        break;
    }
    }
    return 0;
}
