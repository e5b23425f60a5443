/*
 * Reserves a block of memory in the program's process, copies bytes into and out of it, and frees
 * it at the end.
 */
#include "tests/e2e/remote_buffer.h"

#include <windows.h>

#include <stdexcept>

namespace varnwick::e2e {

// The process handle is borrowed from the Program, so the buffer must be destroyed first.
RemoteBuffer::RemoteBuffer(const Program& program, std::size_t size)
    : process_(program.process_handle()),
      memory_(VirtualAllocEx(process_, nullptr, size, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE)) {
    if (memory_ == nullptr) {
        throw std::runtime_error("no memory in the program's process (error " +
                                 std::to_string(GetLastError()) + ")");
    }
}

RemoteBuffer::~RemoteBuffer() {
    // MEM_RELEASE requires size 0 and frees the whole block.
    VirtualFreeEx(process_, memory_, 0, MEM_RELEASE);
}

// The address is valid only in the program's process; the driver must not dereference it.
std::intptr_t RemoteBuffer::address(std::size_t offset) const {
    return reinterpret_cast<std::intptr_t>(static_cast<char*>(memory_) + offset);
}

void RemoteBuffer::write(std::size_t offset, const void* data, std::size_t size) const {
    SIZE_T done = 0;
    // A partial copy counts as a failure too.
    if (!WriteProcessMemory(process_, static_cast<char*>(memory_) + offset, data, size, &done) ||
        done != size) {
        throw std::runtime_error("cannot write into the program's process");
    }
}

void RemoteBuffer::read(std::size_t offset, void* data, std::size_t size) const {
    SIZE_T done = 0;
    if (!ReadProcessMemory(process_, static_cast<char*>(memory_) + offset, data, size, &done) ||
        done != size) {
        throw std::runtime_error("cannot read from the program's process");
    }
}

} // namespace varnwick::e2e
