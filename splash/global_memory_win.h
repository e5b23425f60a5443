#pragma once
// The platform's global memory: where the installer's stack entries live, and
// the pixel buffer of the key region.
#include <windows.h>

#include <cstddef>
#include <cstdint>

#include "splash/text_stack.h"

namespace brightmoth {

// Entries allocated fixed and zero-filled, addressed by their 32-bit pointers.
class global_entry_memory final : public entry_memory {
public:
    entry_address allocate(std::uint32_t size) override;
    void release(entry_address entry) override;
    std::byte* bytes(entry_address entry) override;
};

// A fixed, zero-filled block freed at the end of its scope.
class global_buffer {
public:
    explicit global_buffer(std::size_t size);
    ~global_buffer();
    global_buffer(const global_buffer&) = delete;
    global_buffer& operator=(const global_buffer&) = delete;

    std::byte* data() const { return data_; }
    std::size_t size() const { return data_ != nullptr ? size_ : 0; }
    explicit operator bool() const { return data_ != nullptr; }

private:
    std::byte* data_;
    std::size_t size_;
};

} // namespace brightmoth
