#pragma once
// Reading the game's install folder from the registry.
#include "core/state.h"
#include "win32/handles_win.h"

#include <string>

namespace varnwick {

// The three registry calls, so that a test can watch them.
struct RegistryApi {
    LONG(WINAPI* open)(HKEY, LPCSTR, PHKEY);
    LONG(WINAPI* query)(HKEY, LPCSTR, LPDWORD, LPDWORD, LPBYTE, LPDWORD);
    LONG(WINAPI* close)(HKEY);
};

const RegistryApi& system_registry();

// One REG_SZ value below hKey\strPath, or Default when it cannot be read.
// Never fails; the key is closed in every case.
std::string GetSettingString(const RegistryApi& api, HKEY hKey, const std::string& strPath,
                             const std::string& strValue, const std::string& Default);
std::string GetSettingString(HKEY hKey, const std::string& strPath, const std::string& strValue,
                             const std::string& Default);

// Sets state.game_root from HKEY_LOCAL_MACHINE (the 32-bit view, where the
// game's 32-bit installer writes it).
void locate_game_root(State& state);

} // namespace varnwick
