#pragma once
// The first bytes of a name, up to 16, against the start of a name field in
// two words and without a branch: a look cheap enough for every record of a
// table, which rules out nearly all of them before their names' ends are
// found.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace varnwick {

class NameStart {
public:
    explicit NameStart(std::string_view name) {
        static_assert(std::endian::native == std::endian::little);
        char bytes[size]{};
        char mask[size]{};
        for (std::size_t i = 0; i < size && i < name.size(); ++i) {
            bytes[i] = name[i];
            mask[i] = static_cast<char>(0xFF);
        }
        std::memcpy(bytes_, bytes, size);
        std::memcpy(mask_, mask, size);
    }

    // The name field at `field` (64 bytes) begins with those bytes: true for
    // every field that holds the name, with or without a suffix behind it.
    bool begins(const char* field) const {
        std::uint64_t low;
        std::uint64_t high;
        std::memcpy(&low, field, 8);
        std::memcpy(&high, field + 8, 8);
        return (((low ^ bytes_[0]) & mask_[0]) | ((high ^ bytes_[1]) & mask_[1])) == 0;
    }

private:
    static constexpr std::size_t size = 16;
    std::uint64_t bytes_[2];
    std::uint64_t mask_[2];
};

} // namespace varnwick
