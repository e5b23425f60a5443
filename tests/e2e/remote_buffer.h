#pragma once
// Memory inside the program's process, for the messages that take a pointer
// (the system does not carry list view structures across processes).
#include "tests/e2e/program.h"

#include <cstddef>
#include <cstdint>

namespace varnwick::e2e {

class RemoteBuffer {
public:
    // Throws std::runtime_error when the memory cannot be had.
    RemoteBuffer(const Program& program, std::size_t size);
    ~RemoteBuffer();
    RemoteBuffer(const RemoteBuffer&) = delete;
    RemoteBuffer& operator=(const RemoteBuffer&) = delete;

    std::intptr_t address(std::size_t offset = 0) const;
    void write(std::size_t offset, const void* data, std::size_t size) const;
    void read(std::size_t offset, void* data, std::size_t size) const;

private:
    void* process_;
    void* memory_;
};

} // namespace varnwick::e2e
