/*
 * Runs GetSettingString against the real registry of the current user. One test stores values of
 * several types under a scratch key and checks which come back and which give the fallback. The
 * other passes in a set of registry functions whose close call records its handle, so that closes
 * can be counted.
 */
#include "catalogue/game_root_win.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace varnwick {
namespace {

// A key of this test process's own below HKEY_CURRENT_USER, removed at the end.
class ScratchKey {
public:
    // The process id in the path keeps test processes that run at the same time off each other's
    // values.
    ScratchKey() : path_("Software\\VarnwickTests\\" + std::to_string(GetCurrentProcessId())) {
        RegCreateKeyExA(HKEY_CURRENT_USER, path_.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                        &key_, nullptr);
    }
    ~ScratchKey() {
        RegCloseKey(key_);
        // RegDeleteKeyA removes a key with its values but refuses one that has subkeys, so create
        // none below this path.
        RegDeleteKeyA(HKEY_CURRENT_USER, path_.c_str());
    }
    // A copy would close the same handle and delete the same key a second time.
    ScratchKey(const ScratchKey&) = delete;
    ScratchKey& operator=(const ScratchKey&) = delete;

    const std::string& path() const { return path_; }
    // Stores exactly size() bytes and adds no NUL, so a case can leave the terminator out.
    void set(const char* name, DWORD type, const std::string& bytes) const {
        ASSERT_EQ(RegSetValueExA(key_, name, 0, type, reinterpret_cast<const BYTE*>(bytes.data()),
                                 static_cast<DWORD>(bytes.size())),
                  ERROR_SUCCESS);
    }

private:
    std::string path_;
    HKEY key_ = nullptr;
};

struct ValueCase {
    const char* what;
    DWORD type;
    std::string stored;
    std::string expected;
};

TEST(GetSettingString, ReadsOnlyPlainStringValues) {
    using namespace std::string_literals;
    const ValueCase cases[] = {
        {"a folder, trailing backslash kept", REG_SZ, "C:\\Games\\DXIW\\\0"s, "C:\\Games\\DXIW\\"},
        {"blanks kept", REG_SZ, " D:\\DX IW \0"s, " D:\\DX IW "},
        {"stored without its NUL", REG_SZ, "E:\\DXIW"s, "E:\\DXIW"},
        {"cut at the first NUL", REG_SZ, "F:\\A\0F:\\B\0"s, "F:\\A"},
        {"empty", REG_SZ, "\0"s, ""},
        {"expandable string", REG_EXPAND_SZ, "%ProgramFiles%\\DXIW\0"s, "fallback"},
        {"string list", REG_MULTI_SZ, "G:\\DXIW\0\0"s, "fallback"},
        {"number", REG_DWORD, "\x01\x00\x00\x00"s, "fallback"},
    };
    const ScratchKey key;
    for (const auto& c : cases) {
        key.set("ION_ROOT_PC", c.type, c.stored);
        EXPECT_EQ(GetSettingString(HKEY_CURRENT_USER, key.path(), "ION_ROOT_PC", "fallback"),
                  c.expected)
            << c.what;
    }
    EXPECT_EQ(GetSettingString(HKEY_CURRENT_USER, key.path(), "NO_SUCH_VALUE", "fallback"),
              "fallback");
}

// The real registry calls, with every close noted.
std::vector<HKEY> closed_keys;
LONG WINAPI noting_close(HKEY key) {
    closed_keys.push_back(key);
    return RegCloseKey(key);
}
const RegistryApi noting_registry{RegOpenKeyA, RegQueryValueExA, noting_close};

TEST(GetSettingString, ClosesItsKeyOnceAlsoWhenTheOpenFailed) {
    closed_keys.clear();
    EXPECT_EQ(GetSettingString(noting_registry, HKEY_CURRENT_USER,
                               "Software\\VarnwickTests\\no such key", "ION_ROOT_PC", "none"),
              "none");
    EXPECT_EQ(closed_keys, std::vector<HKEY>{nullptr});

    const ScratchKey key;
    // Seven characters and the literal's own NUL make the 8 bytes.
    key.set("ION_ROOT_PC", REG_SZ, std::string("C:\\DXIW", 8));
    // Cleared after the setup, so that just the closes of the next read count; ScratchKey calls
    // RegCloseKey directly and is not noted.
    closed_keys.clear();
    EXPECT_EQ(GetSettingString(noting_registry, HKEY_CURRENT_USER, key.path(), "ION_ROOT_PC", ""),
              "C:\\DXIW");
    ASSERT_EQ(closed_keys.size(), 1u);
    EXPECT_NE(closed_keys.front(), nullptr);
}

} // namespace
} // namespace varnwick
