#pragma once
// A flat table from names to small values, asked once per texture record while
// the IBD bytes stream through the caches: a bit filter in front answers for
// most names that are not in it without a look at the slots.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace varnwick {

// A hash of a name's bytes, four at a time, cheap enough to be taken of every
// texture record on a 32-bit build too.
inline std::uint32_t name_hash(std::string_view name) {
    std::uint32_t hash = 0x9E3779B9u ^ static_cast<std::uint32_t>(name.size());
    const auto mix = [&hash](std::uint32_t word) {
        hash = (hash ^ word) * 0x01000193u;
        hash ^= hash >> 15;
    };
    const char* bytes = name.data();
    std::size_t left = name.size();
    for (; left >= 4; bytes += 4, left -= 4) {
        std::uint32_t word;
        std::memcpy(&word, bytes, 4);
        mix(word);
    }
    std::uint32_t tail = 0;
    for (std::size_t i = 0; i < left; ++i) {
        tail |= std::uint32_t{static_cast<unsigned char>(bytes[i])} << (8 * i);
    }
    mix(tail);
    // The slot and the filter bit are taken from different bits: spread them all.
    hash ^= hash >> 16;
    hash *= 0x85EBCA6Bu;
    hash ^= hash >> 13;
    hash *= 0xC2B2AE35u;
    return hash ^ (hash >> 16);
}

// `size` bytes at `a` and at `b` are equal; in line, since the names are short.
inline bool same_bytes(const char* a, const char* b, std::size_t size) {
    for (; size >= 4; a += 4, b += 4, size -= 4) {
        std::uint32_t x;
        std::uint32_t y;
        std::memcpy(&x, a, 4);
        std::memcpy(&y, b, 4);
        if (x != y) {
            return false;
        }
    }
    for (; size > 0; ++a, ++b, --size) {
        if (*a != *b) {
            return false;
        }
    }
    return true;
}

template <typename Value> class NameTable {
public:
    // Room for `names` names; past that the table doubles its slots.
    explicit NameTable(std::size_t names) {
        std::size_t capacity = 16;
        while (3 * capacity < 4 * names) { // at most three quarters full
            capacity *= 2;
        }
        slots_.resize(capacity);
        filter_.resize(capacity / 8); // eight bits per slot
    }

    // Adds `name` with `value`, unless the table holds the name already: the
    // first value given for a name is the one that stays. False then.
    bool add(std::string_view name, const Value& value) {
        if (4 * (count_ + 1) > 3 * slots_.size()) {
            grow();
        }
        const std::uint32_t hash = name_hash(name);
        Slot& slot = slots_[slot_at(name, hash)];
        if (slot.used) {
            return false;
        }
        slot = {hash,
                static_cast<std::uint32_t>(text_.size()),
                static_cast<std::uint16_t>(name.size()),
                true,
                false,
                value};
        text_ += name;
        filter_[filter_word(hash)] |= filter_bit(hash);
        ++count_;
        return true;
    }

    // The value of `name`, or null when the table does not hold it.
    const Value* find(std::string_view name) const {
        const std::uint32_t hash = name_hash(name);
        if ((filter_[filter_word(hash)] & filter_bit(hash)) == 0) {
            return nullptr;
        }
        const Slot& slot = slots_[slot_at(name, hash)];
        return slot.used && !slot.taken ? &slot.value : nullptr;
    }

    // Like find, and the name is then as if gone: taken or found again, it is
    // null. Once every name that shares a name's filter bit has been taken,
    // the filter answers for them alone, without a look at the slots.
    const Value* take(std::string_view name) {
        const std::uint32_t hash = name_hash(name);
        if ((filter_[filter_word(hash)] & filter_bit(hash)) == 0) {
            return nullptr;
        }
        Slot& slot = slots_[slot_at(name, hash)];
        if (!slot.used || slot.taken) {
            return nullptr;
        }
        slot.taken = true;
        if (!filter_bit_awaited(hash)) {
            filter_[filter_word(hash)] &= ~filter_bit(hash);
        }
        return &slot.value;
    }

private:
    struct Slot {
        std::uint32_t hash = 0;
        std::uint32_t text_at = 0;
        std::uint16_t text_size = 0; // file and record names are far shorter
        bool used = false;
        bool taken = false;
        Value value{};
    };

    // The slot that holds `name`, or the free one where it would go.
    std::size_t slot_at(std::string_view name, std::uint32_t hash) const {
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
            const Slot& slot = slots_[i];
            if (!slot.used || (slot.hash == hash && slot.text_size == name.size() &&
                               same_bytes(text_.data() + slot.text_at, name.data(), name.size()))) {
                return i;
            }
        }
    }

    // Whether a name not yet taken has the filter bit of `hash`. The bit is
    // the hash's low bits, more of them than pick the home slot, so every
    // such name has the same home slot and sits in the run of used slots
    // that starts there.
    bool filter_bit_awaited(std::uint32_t hash) const {
        const std::size_t mask = slots_.size() - 1;
        const std::uint32_t bit_mask = static_cast<std::uint32_t>(filter_.size() * 64 - 1);
        for (std::size_t i = hash & mask; slots_[i].used; i = (i + 1) & mask) {
            const Slot& slot = slots_[i];
            if (!slot.taken && (slot.hash & bit_mask) == (hash & bit_mask)) {
                return true;
            }
        }
        return false;
    }

    void grow() {
        std::vector<Slot> old = std::move(slots_);
        slots_.assign(2 * old.size(), Slot{});
        filter_.assign(slots_.size() / 8, 0);
        for (const Slot& slot : old) {
            if (slot.used) {
                const std::string_view name(text_.data() + slot.text_at, slot.text_size);
                slots_[slot_at(name, slot.hash)] = slot;
                if (!slot.taken) {
                    filter_[filter_word(slot.hash)] |= filter_bit(slot.hash);
                }
            }
        }
    }

    // Together the word and the bit are the hash's low bits (filter_bit_awaited).
    std::size_t filter_word(std::uint32_t hash) const { return (hash / 64) & (filter_.size() - 1); }
    static std::uint64_t filter_bit(std::uint32_t hash) { return std::uint64_t{1} << (hash % 64); }

    // One bit per hash value modulo its size, set for each name; small enough
    // to stay in the cache.
    std::vector<std::uint64_t> filter_;
    std::vector<Slot> slots_; // open addressing, a power of two, at most three quarters full
    std::string text_;        // the names' bytes, back to back
    std::size_t count_ = 0;
};

} // namespace varnwick
