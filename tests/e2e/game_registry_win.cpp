/*
 * Writes and deletes one string value under HKEY_LOCAL_MACHINE through two helpers that take the
 * registry view as extra access bits, so that each public setter or remover only picks the view.
 */
#include "tests/e2e/game_registry.h"

#include <windows.h>

#include <memory>
#include <stdexcept>

namespace varnwick::e2e {

namespace {

constexpr const char* game_key = "SOFTWARE\\Ion Storm\\Deus Ex - Invisible War";
constexpr const char* game_value = "ION_ROOT_PC";

struct KeyCloser {
    void operator()(HKEY key) const { RegCloseKey(key); }
};
using Key = std::unique_ptr<std::remove_pointer_t<HKEY>, KeyCloser>;

// `view`: 0 for this process's own (the 32-bit one), or KEY_WOW64_64KEY.
void set_value(const std::string& windows_path, REGSAM view) {
    HKEY opened = nullptr;
    // Opens the key when it is already there and otherwise creates it, missing parent keys
    // included.
    LONG status = RegCreateKeyExA(HKEY_LOCAL_MACHINE, game_key, 0, nullptr, 0, KEY_SET_VALUE | view,
                                  nullptr, &opened, nullptr);
    if (status != ERROR_SUCCESS) {
        throw std::runtime_error("cannot create the game's registry key (error " +
                                 std::to_string(status) + ")");
    }
    // Takes ownership only after the status check, so the throw below still closes the key.
    const Key key(opened);
    // The size of a REG_SZ counts the ending null: "C:\DX" has 5 characters and is stored as 6
    // bytes.
    status = RegSetValueExA(key.get(), game_value, 0, REG_SZ,
                            reinterpret_cast<const BYTE*>(windows_path.c_str()),
                            static_cast<DWORD>(windows_path.size() + 1));
    if (status != ERROR_SUCCESS) {
        throw std::runtime_error("cannot set ION_ROOT_PC (error " + std::to_string(status) + ")");
    }
}

void remove_value(REGSAM view) {
    HKEY opened = nullptr;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, game_key, 0, KEY_SET_VALUE | view, &opened) !=
        ERROR_SUCCESS) {
        return;
    }
    const Key key(opened);
    const LONG status = RegDeleteValueA(key.get(), game_value);
    // A value already gone counts as removed, so a second call does no harm; the key itself stays.
    if (status != ERROR_SUCCESS && status != ERROR_FILE_NOT_FOUND) {
        throw std::runtime_error("cannot remove ION_ROOT_PC (error " + std::to_string(status) +
                                 ")");
    }
}

} // namespace

void set_game_root(const std::string& windows_path) {
    set_value(windows_path, 0);
}

void remove_game_root() {
    remove_value(0);
}

void set_game_root_in_64_bit_view(const std::string& windows_path) {
    set_value(windows_path, KEY_WOW64_64KEY);
}

void remove_game_root_from_64_bit_view() {
    remove_value(KEY_WOW64_64KEY);
}

bool in_64_bit_system() {
    BOOL wow64 = FALSE;
    // A failed query gives false, as does a 64-bit process.
    return IsWow64Process(GetCurrentProcess(), &wow64) && wow64;
}

} // namespace varnwick::e2e
