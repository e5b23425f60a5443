#pragma once
// Stack entries in one block of plain memory addressed by 32-bit offsets, laid
// back to back so that a read past an entry's end shows in the next one.
#include <cstring>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "splash/text_stack.h"

namespace brightmoth::testing {

class entry_arena : public entry_memory {
public:
    explicit entry_arena(std::uint32_t capacity = 4096) : storage_(capacity) {}

    entry_address allocate(std::uint32_t size) override {
        if (size > storage_.size() - next_free_) {
            return 0;
        }
        const entry_address entry = next_free_;
        next_free_ += size;
        live_[entry] = size;
        return entry;
    }

    void release(entry_address entry) override {
        if (live_.erase(entry) == 0) {
            ++bad_releases_;
        }
    }

    std::byte* bytes(entry_address entry) override { return storage_.data() + entry; }

    // An entry as the installer makes it: `block_size` bytes, `text` copied
    // into the text field as given (not necessarily zero-ended).
    entry_address make_entry(std::uint32_t block_size, std::string_view text, entry_address next) {
        const entry_address entry = allocate(block_size);
        std::memcpy(bytes(entry), &next, sizeof next);
        std::memcpy(bytes(entry) + entry_text_offset, text.data(), text.size());
        return entry;
    }

    entry_address next_of(entry_address entry) {
        entry_address next = 0;
        std::memcpy(&next, bytes(entry), sizeof next);
        return next;
    }

    std::string text_of(entry_address entry) {
        return reinterpret_cast<const char*>(bytes(entry) + entry_text_offset);
    }

    bool is_live(entry_address entry) const { return live_.contains(entry); }
    std::uint32_t size_of(entry_address entry) const { return live_.at(entry); }
    std::size_t live_count() const { return live_.size(); }
    int bad_releases() const { return bad_releases_; }

private:
    std::vector<std::byte> storage_;
    // Offset 0 stands for "no entry".
    std::uint32_t next_free_ = 16;
    std::map<entry_address, std::uint32_t> live_;
    int bad_releases_ = 0;
};

} // namespace brightmoth::testing
