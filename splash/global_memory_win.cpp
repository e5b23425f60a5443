/*
 * Wraps the platform's global allocation in an entry store for the stack and in a buffer that
 * frees itself.
 */
#include "splash/global_memory_win.h"

namespace brightmoth {

static_assert(sizeof(void*) == sizeof(EntryAddress),
              "the installer's stack holds 32-bit addresses: the plug-in is a 32-bit DLL");

EntryAddress GlobalEntryMemory::allocate(std::uint32_t size) {
    // GPTR memory is fixed, so the result is the block's own address and needs no lock; a failed
    // allocation gives 0.
    return reinterpret_cast<EntryAddress>(GlobalAlloc(GPTR, size));
}

void GlobalEntryMemory::release(EntryAddress entry) {
    GlobalFree(reinterpret_cast<HGLOBAL>(entry));
}

std::byte* GlobalEntryMemory::bytes(EntryAddress entry) {
    return reinterpret_cast<std::byte*>(entry);
}

GlobalBuffer::GlobalBuffer(std::size_t size)
    : data_(static_cast<std::byte*>(GlobalAlloc(GPTR, size))), size_(size) {}

GlobalBuffer::~GlobalBuffer() {
    if (data_ != nullptr) {
        GlobalFree(data_);
    }
}

} // namespace brightmoth
