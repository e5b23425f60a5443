// The command-line cut over arbitrary argument texts: never crashes, and its
// result follows from where the two keywords stand in the lower-case text.
#include "presets/command_line.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

std::string lower(std::string_view text) {
    std::string s(text);
    for (auto& c : s) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return s;
}

void check(bool condition) {
    if (!condition) {
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const auto cut = varnwick::cut_command_line(text, lower);
    const std::string l = lower(text);
    const auto ps = l.find("silent");
    const auto pd = l.find("disable");

    check(cut.silent == (ps != std::string::npos));
    check(cut.disable == (pd != std::string::npos));
    check(cut.valid == (ps != 0 && pd != 0));
    if (cut.valid) {
        // The name is what stands before the blank ahead of the first keyword.
        const auto first = std::min(ps, pd);
        const auto expected = first == std::string::npos ? l : l.substr(0, first - 1);
        check(cut.name == expected);
        (void)varnwick::result_message(text, cut.disable, cut.name);
    }
    return 0;
}
