#include "splash/text_stack.h"

#include <algorithm>
#include <cstring>

namespace brightmoth {

namespace {

EntryAddress read_address(const void* from) {
    EntryAddress address = 0;
    std::memcpy(&address, from, sizeof address);
    return address;
}

void write_address(void* to, EntryAddress address) {
    std::memcpy(to, &address, sizeof address);
}

// At least room for the zero byte, whatever the installer said.
std::size_t text_capacity(const TextStack& stack) {
    return static_cast<std::size_t>(std::max(stack.string_size, std::int32_t{1}));
}

} // namespace

int stack_pop(const TextStack& stack, std::span<char> buffer) {
    if (stack.top == nullptr) {
        return 1;
    }
    const EntryAddress top = read_address(stack.top);
    if (top == 0) {
        return 1;
    }
    const std::byte* entry = stack.memory.bytes(top);
    if (!buffer.empty()) {
        // Bounded by the entry's own text field and by the buffer, whichever
        // ends first, so an entry without its zero byte cannot overrun either.
        const auto* text = reinterpret_cast<const char*>(entry + entry_text_offset);
        const std::size_t limit = std::min(buffer.size() - 1, text_capacity(stack) - 1);
        std::size_t length = 0;
        while (length < limit && text[length] != '\0') {
            buffer[length] = text[length];
            ++length;
        }
        buffer[length] = '\0';
    }
    write_address(stack.top, read_address(entry));
    stack.memory.release(top);
    return 0;
}

void stack_push(const TextStack& stack, std::string_view text) {
    if (stack.top == nullptr) {
        return;
    }
    const std::size_t capacity = text_capacity(stack);
    // The installer's own entries are this long: room to spare behind the text.
    const EntryAddress entry = stack.memory.allocate(static_cast<std::uint32_t>(capacity) + 8);
    if (entry == 0) {
        return;
    }
    std::byte* block = stack.memory.bytes(entry);
    write_address(block, read_address(stack.top));
    const std::size_t length = std::min(text.size(), capacity - 1);
    std::memcpy(block + entry_text_offset, text.data(), length);
    block[entry_text_offset + length] = std::byte{0};
    write_address(stack.top, entry);
}

} // namespace brightmoth
