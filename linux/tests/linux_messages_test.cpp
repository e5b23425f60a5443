#include "linux/linux_messages.h"

#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace varnwick::linux_cli {
namespace {

namespace fs = std::filesystem;

// A prefix as Wine makes it: dosdevices/c: links to ../drive_c and z: to /,
// so a process's word resolved through a drive names its file through the
// link. The running-game line names the file where the player put it.
TEST(RunningGameLine, NamesTheFileByItsRealPath) {
    const testing::TempDir temp;
    const fs::path prefix = temp.path() / "pfx";
    const fs::path system = prefix / "drive_c/Games/DXIW/System";
    fs::create_directories(system);
    std::ofstream(system / "DX2Main.exe") << "MZ";
    fs::create_directories(prefix / "dosdevices");
    fs::create_directory_symlink("../drive_c", prefix / "dosdevices/c:");
    fs::create_directory_symlink("/", prefix / "dosdevices/z:");
    const fs::path real = fs::canonical(system / "DX2Main.exe");

    for (const fs::path& through : {prefix / "dosdevices/c:/Games/DXIW/System/DX2Main.exe",
                                    prefix / "dosdevices/z:" / real.relative_path()}) {
        SCOPED_TRACE(through.string());
        const std::string text =
            game_running_message({{4321, "DX2Main.exe", through.string()}}).text;
        EXPECT_NE(text.find("process 4321 (DX2Main.exe): " + real.string() + "\n"),
                  std::string::npos)
            << text;
        EXPECT_EQ(text.find("dosdevices"), std::string::npos) << text;
    }
    // A Windows path or a bare word is shown as the process gave it.
    EXPECT_EQ(real_path_text("C:\\Games\\DXIW\\System\\DX2Main.exe"),
              "C:\\Games\\DXIW\\System\\DX2Main.exe");
    EXPECT_EQ(real_path_text("DX2Main.exe"), "DX2Main.exe");
}

} // namespace
} // namespace varnwick::linux_cli
