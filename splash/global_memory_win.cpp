#include "splash/global_memory_win.h"

namespace brightmoth {

static_assert(sizeof(void*) == sizeof(entry_address),
              "the installer's stack holds 32-bit addresses: the plug-in is a 32-bit DLL");

entry_address global_entry_memory::allocate(std::uint32_t size) {
    return reinterpret_cast<entry_address>(GlobalAlloc(GPTR, size));
}

void global_entry_memory::release(entry_address entry) {
    GlobalFree(reinterpret_cast<HGLOBAL>(entry));
}

std::byte* global_entry_memory::bytes(entry_address entry) {
    return reinterpret_cast<std::byte*>(entry);
}

global_buffer::global_buffer(std::size_t size)
    : data_(static_cast<std::byte*>(GlobalAlloc(GPTR, size))), size_(size) {}

global_buffer::~global_buffer() {
    if (data_ != nullptr) {
        GlobalFree(data_);
    }
}

} // namespace brightmoth
