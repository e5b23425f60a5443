#pragma once
// What the fuzz targets share: a failed property stops the run at once, with
// its words, so that libFuzzer keeps the input as a finding.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace fuzzing {

inline void check(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "property broken: %s\n", what);
        std::abort();
    }
}

// Takes the fuzzer's bytes from the front, one field at a time; past the end
// every field reads as zero, so that every input means something.
class input_reader {
public:
    input_reader(const std::uint8_t* data, std::size_t size)
        : bytes_(reinterpret_cast<const char*>(data), size) {}

    std::uint8_t byte() {
        if (bytes_.empty()) {
            return 0;
        }
        const auto b = static_cast<std::uint8_t>(bytes_.front());
        bytes_.remove_prefix(1);
        return b;
    }
    std::uint16_t u16() { return static_cast<std::uint16_t>(byte() | byte() << 8); }
    std::uint32_t u32() { return u16() | static_cast<std::uint32_t>(u16()) << 16; }
    // Up to `count` bytes.
    std::string_view take(std::size_t count) {
        const auto part = bytes_.substr(0, count);
        bytes_.remove_prefix(part.size());
        return part;
    }
    std::string_view rest() { return take(bytes_.size()); }
    bool done() const { return bytes_.empty(); }

private:
    std::string_view bytes_;
};

} // namespace fuzzing
