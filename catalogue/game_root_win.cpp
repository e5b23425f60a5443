#include "catalogue/game_root_win.h"

#include "catalogue/game_root.h"

namespace varnwick {
namespace {

// The key opened for one read. It is closed at the end even when the open
// failed and the handle is still 0: the close is part of every read.
class OpenedKey {
public:
    OpenedKey(const RegistryApi& api, HKEY parent, const std::string& path) : api_(api) {
        api_.open(parent, path.c_str(), &key_);
    }
    OpenedKey(const OpenedKey&) = delete;
    OpenedKey& operator=(const OpenedKey&) = delete;
    ~OpenedKey() { api_.close(key_); }
    HKEY get() const { return key_; }

private:
    const RegistryApi& api_;
    HKEY key_ = nullptr;
};

} // namespace

const RegistryApi& system_registry() {
    static const RegistryApi api{RegOpenKeyA, RegQueryValueExA, RegCloseKey};
    return api;
}

std::string GetSettingString(const RegistryApi& api, HKEY hKey, const std::string& strPath,
                             const std::string& strValue, const std::string& Default) {
    std::string result = Default;
    const OpenedKey key(api, hKey, strPath);

    DWORD type = 0;
    DWORD size = 0;
    const LONG asked = api.query(key.get(), strValue.c_str(), nullptr, &type, nullptr, &size);
    if (asked == ERROR_SUCCESS && type == registry_string_type) {
        std::string buffer(size, ' ');
        DWORD length = size;
        // A value that changed since the first call is not looked for: the
        // buffer then holds what it holds, and its size bounds the read.
        api.query(key.get(), strValue.c_str(), nullptr, nullptr,
                  reinterpret_cast<LPBYTE>(buffer.data()), &length);
        result = setting_text(buffer);
    }
    return result;
}

std::string GetSettingString(HKEY hKey, const std::string& strPath, const std::string& strValue,
                             const std::string& Default) {
    return GetSettingString(system_registry(), hKey, strPath, strValue, Default);
}

void locate_game_root(State& state) {
    state.game_root = GetSettingString(HKEY_LOCAL_MACHINE, game_key_path, game_root_value, "");
}

} // namespace varnwick
