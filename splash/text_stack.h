#pragma once
// The installer's stack of texts: a singly linked list of memory blocks, each
// holding the 32-bit address of the block below at offset 0 and a zero-ended
// text of `string_size` bytes at offset 4.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace brightmoth {

// An entry's address as the stack stores it: 32 bits wide, 0 for none.
using EntryAddress = std::uint32_t;

inline constexpr std::size_t entry_text_offset = 4;

// Where the entries live. The plug-in uses the platform's global memory;
// tests use an arena of their own.
class EntryMemory {
public:
    virtual ~EntryMemory() = default;
    // A zero-filled block of `size` bytes, or 0 when none can be had.
    virtual EntryAddress allocate(std::uint32_t size) = 0;
    virtual void release(EntryAddress entry) = 0;
    // The block's first byte.
    virtual std::byte* bytes(EntryAddress entry) = 0;
};

struct TextStack {
    EntryMemory& memory;
    // The installer's top-of-stack variable (4 bytes: the top entry's address);
    // null when the installer gave none.
    void* top;
    // Capacity of an entry's text, the zero byte included.
    std::int32_t string_size;
};

// Takes the top entry off into `buffer`, cut to fit and always zero-ended, and
// frees it: 0. With no stack or an empty one: 1, and the buffer is left as it was.
int stack_pop(const TextStack& stack, std::span<char> buffer);

// Puts `text`, cut to `string_size` - 1 characters, on top in a new entry.
// Does nothing without a stack or when no memory can be had.
void stack_push(const TextStack& stack, std::string_view text);

} // namespace brightmoth
