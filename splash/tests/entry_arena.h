#pragma once
// Stack entries in one block of plain memory addressed by 32-bit offsets, laid
// back to back so that a read past an entry's end shows in the next one.
#include "splash/text_stack.h"

#include <cstring>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace brightmoth::testing {

class EntryArena : public EntryMemory {
public:
    explicit EntryArena(std::uint32_t capacity = 4096) : storage_(capacity) {}

    EntryAddress allocate(std::uint32_t size) override {
        if (size > storage_.size() - next_free_) {
            return 0;
        }
        const EntryAddress entry = next_free_;
        next_free_ += size;
        live_[entry] = size;
        return entry;
    }

    void release(EntryAddress entry) override {
        if (live_.erase(entry) == 0) {
            ++bad_releases_;
        }
    }

    std::byte* bytes(EntryAddress entry) override { return storage_.data() + entry; }

    // An entry as the installer makes it: `block_size` bytes, `text` copied
    // into the text field as given (not necessarily zero-ended).
    EntryAddress make_entry(std::uint32_t block_size, std::string_view text, EntryAddress next) {
        const EntryAddress entry = allocate(block_size);
        std::memcpy(bytes(entry), &next, sizeof next);
        std::memcpy(bytes(entry) + entry_text_offset, text.data(), text.size());
        return entry;
    }

    EntryAddress next_of(EntryAddress entry) {
        EntryAddress next = 0;
        std::memcpy(&next, bytes(entry), sizeof next);
        return next;
    }

    std::string text_of(EntryAddress entry) {
        return reinterpret_cast<const char*>(bytes(entry) + entry_text_offset);
    }

    bool is_live(EntryAddress entry) const { return live_.contains(entry); }
    std::uint32_t size_of(EntryAddress entry) const { return live_.at(entry); }
    std::size_t live_count() const { return live_.size(); }
    int bad_releases() const { return bad_releases_; }

private:
    std::vector<std::byte> storage_;
    // Offset 0 stands for "no entry".
    std::uint32_t next_free_ = 16;
    std::map<EntryAddress, std::uint32_t> live_;
    int bad_releases_ = 0;
};

} // namespace brightmoth::testing
