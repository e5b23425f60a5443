/*
 * Win32 calls in the constructors put a file out of others' reach and the destructors undo it, so
 * a fault lasts as long as its object.
 */
#include "tests/e2e/file_faults.h"

#include <windows.h>

#include <stdexcept>
#include <string>

namespace varnwick::e2e {

namespace {

[[noreturn]] void fail(const std::string& what, const std::filesystem::path& file) {
    throw std::runtime_error("cannot " + what + " " + file.string() + " (error " +
                             std::to_string(GetLastError()) + ")");
}

} // namespace

// Share mode 0 makes other opens for reading or writing fail while the handle lives; OPEN_EXISTING
// makes a missing file an error instead of creating it.
FileHold::FileHold(const std::filesystem::path& file)
    : handle_(CreateFileA(file.string().c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                          OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr)) {
    if (handle_ == INVALID_HANDLE_VALUE) {
        fail("hold", file);
    }
}

// Runs only after a constructor that did not throw, so the handle is valid here.
FileHold::~FileHold() {
    CloseHandle(handle_);
}

ReadOnlyMark::ReadOnlyMark(const std::filesystem::path& file) : file_(file) {
    if (!SetFileAttributesA(file_.string().c_str(), FILE_ATTRIBUTE_READONLY)) {
        fail("mark read-only", file_);
    }
}

ReadOnlyMark::~ReadOnlyMark() {
    // Also so that the temporary folder can be removed: Windows deletes no
    // read-only file.
    SetFileAttributesA(file_.string().c_str(), FILE_ATTRIBUTE_NORMAL);
}

} // namespace varnwick::e2e
