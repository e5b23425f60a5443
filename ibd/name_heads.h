#pragma once
// The first eight bytes of each of a set of names, as a bit filter that a name
// field is asked of without a branch and without finding where its name ends:
// a look cheap enough for every record of a table, which rules out most of
// the records that name none of the set.
#include "ibd/zero_bytes.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

namespace varnwick {

class NameHeads {
public:
    // Room for `names` names at about one false yes in sixteen.
    explicit NameHeads(std::size_t names) {
        while ((std::size_t{1} << bits_) < 16 * names) {
            ++bits_;
        }
        words_.resize((std::size_t{1} << bits_) / 64);
    }

    void add(std::string_view name) {
        std::uint64_t head = 0;
        std::memcpy(&head, name.data(), name.size() < 8 ? name.size() : 8);
        const std::size_t bit = bit_of(head);
        words_[bit / 64] |= std::uint64_t{1} << (bit % 64);
    }

    // False only when the name in the field at `field` (at least eight bytes,
    // its name ending at the first zero byte) is none of the names added.
    bool may_hold(const char* field) const {
        const std::size_t bit = bit_of(head_of(field));
        return (words_[bit / 64] >> (bit % 64)) & 1;
    }

private:
    // The field's first eight bytes with those behind its first zero byte
    // cleared, so that what a field holds behind its name never counts: for a
    // field that holds a name, the same value as add takes of the name.
    static std::uint64_t head_of(const char* field) {
        std::uint64_t word;
        std::memcpy(&word, field, 8);
        // The lowest flagged bit is the high bit of the first zero byte; the
        // mask keeps it and every bit below it, or all bits when no byte is
        // zero.
        const std::uint64_t zeros = zero_byte_flags(word);
        const std::uint64_t first = zeros & (0 - zeros);
        return word & (first ^ (first - 1));
    }

    std::size_t bit_of(std::uint64_t head) const {
        return static_cast<std::size_t>((head * 0x9E3779B97F4A7C15u) >> (64 - bits_));
    }

    unsigned bits_ = 6;
    std::vector<std::uint64_t> words_;
};

} // namespace varnwick
