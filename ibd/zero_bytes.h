#pragma once
// Where the zero bytes of eight name bytes stand, without a branch: the walk
// finds the end of every texture record's name with it, eight bytes at a time.
#include <bit>
#include <cstdint>

namespace varnwick {

// The high bit of each zero byte of `word` (bytes in memory order) is set, and
// only the lowest set bit is sure: a borrow only runs upwards from a zero byte,
// so a byte 1 right above a zero may be flagged too.
inline std::uint64_t zero_byte_flags(std::uint64_t word) {
    static_assert(std::endian::native == std::endian::little);
    constexpr std::uint64_t ones = 0x0101010101010101u;
    constexpr std::uint64_t highs = 0x8080808080808080u;
    return (word - ones) & ~word & highs;
}

} // namespace varnwick
