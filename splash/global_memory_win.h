#pragma once
// The platform's global memory: where the installer's stack entries live, and
// the pixel buffer of the key region.
#include "splash/text_stack.h"
#include "win32/handles_win.h"

#include <cstddef>
#include <cstdint>

namespace brightmoth {

// Entries allocated fixed and zero-filled, addressed by their 32-bit pointers.
class GlobalEntryMemory final : public EntryMemory {
public:
    EntryAddress allocate(std::uint32_t size) override;
    void release(EntryAddress entry) override;
    std::byte* bytes(EntryAddress entry) override;
};

// A fixed, zero-filled block freed at the end of its scope.
class GlobalBuffer {
public:
    explicit GlobalBuffer(std::size_t size);
    ~GlobalBuffer();
    GlobalBuffer(const GlobalBuffer&) = delete;
    GlobalBuffer& operator=(const GlobalBuffer&) = delete;

    std::byte* data() const { return data_; }
    std::size_t size() const { return data_ != nullptr ? size_ : 0; }
    explicit operator bool() const { return data_ != nullptr; }

private:
    std::byte* data_;
    std::size_t size_;
};

} // namespace brightmoth
