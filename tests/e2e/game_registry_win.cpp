/*
 * Writes one string value under HKEY_LOCAL_MACHINE, turning a failed step into an exception that
 * carries the status the registry call returned.
 */
#include "tests/e2e/game_registry.h"

#include <windows.h>

#include <memory>
#include <stdexcept>

namespace varnwick::e2e {

namespace {

struct KeyCloser {
    void operator()(HKEY key) const { RegCloseKey(key); }
};
using Key = std::unique_ptr<std::remove_pointer_t<HKEY>, KeyCloser>;

} // namespace

void set_game_root(const std::string& windows_path) {
    HKEY opened = nullptr;
    LONG status =
        RegCreateKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE\\Ion Storm\\Deus Ex - Invisible War", 0,
                        nullptr, 0, KEY_SET_VALUE, nullptr, &opened, nullptr);
    if (status != ERROR_SUCCESS) {
        throw std::runtime_error("cannot create the game's registry key (error " +
                                 std::to_string(status) + ")");
    }
    // Takes ownership only after the success check, so the key is closed both on return and on the
    // throw below.
    const Key key(opened);
    // The byte count includes the terminating null: a path of 5 characters is passed as 6.
    status = RegSetValueExA(key.get(), "ION_ROOT_PC", 0, REG_SZ,
                            reinterpret_cast<const BYTE*>(windows_path.c_str()),
                            static_cast<DWORD>(windows_path.size() + 1));
    if (status != ERROR_SUCCESS) {
        throw std::runtime_error("cannot set ION_ROOT_PC (error " + std::to_string(status) + ")");
    }
}

} // namespace varnwick::e2e
