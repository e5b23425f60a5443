#include "tests/e2e/kept_times.h"

#include <windows.h>

#include <stdexcept>

namespace varnwick::e2e {

void write_keeping_times(const std::filesystem::path& file, const std::string& bytes) {
    const HANDLE handle = CreateFileW(file.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ,
                                      nullptr, OPEN_EXISTING, 0, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        throw std::runtime_error("cannot open " + file.string());
    }
    FILETIME created{}, accessed{}, written{};
    DWORD done = 0;
    const bool ok =
        GetFileTime(handle, &created, &accessed, &written) &&
        WriteFile(handle, bytes.data(), static_cast<DWORD>(bytes.size()), &done, nullptr) &&
        done == bytes.size() && SetFileTime(handle, &created, &accessed, &written);
    CloseHandle(handle);
    if (!ok) {
        throw std::runtime_error("cannot write " + file.string());
    }
}

} // namespace varnwick::e2e
