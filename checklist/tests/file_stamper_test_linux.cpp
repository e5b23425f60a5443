#include "checklist/file_stamper_linux.h"

#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace varnwick {
namespace {

using testing::TempDir;

// Writes `bytes` over the start of the file in place, as a run writes a name.
void write_in_place(const std::string& path, const std::string& bytes) {
    const int file = ::open(path.c_str(), O_WRONLY);
    ASSERT_GE(file, 0);
    ASSERT_EQ(::pwrite(file, bytes.data(), bytes.size(), 0), static_cast<ssize_t>(bytes.size()));
    ::close(file);
}

// The modification time given back as it was, as `cp -a` or `touch -r` do.
void set_modified(const std::string& path, const struct stat& before) {
    const timespec times[2] = {before.st_atim, before.st_mtim};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

TEST(LinuxFileStamper, AFileLooksTheSameUntilItChangesAlsoWithItsOldTimeSetBack) {
    TempDir dir;
    const std::string a = dir.write("a.ibd", std::string(100, 'x')).string();
    const std::string b = dir.write("b.ibd", std::string(100, 'y')).string();
    LinuxFileStamper stamper;
    const auto first = stamper.stamp({a, b});
    ASSERT_EQ(first.size(), 2u);
    EXPECT_TRUE(first[0].found);
    EXPECT_EQ(first[0].size, 100u);
    EXPECT_NE(first[0].file_id, first[1].file_id);
    EXPECT_EQ(stamper.stamp({a, b}), first);

    struct stat before {};
    ASSERT_EQ(::stat(a.c_str(), &before), 0);
    // The change time moves in steps of the kernel's clock tick (10 ms at
    // most): once one has passed, a write cannot share the stamp's time.
    const std::int64_t stamped = first[0].changed;
    timespec now{};
    do {
        ::usleep(1000);
        ::clock_gettime(CLOCK_REALTIME, &now);
    } while (static_cast<std::int64_t>(now.tv_sec) * 1'000'000'000 + now.tv_nsec <
             stamped + 20'000'000);
    write_in_place(a, "z");
    set_modified(a, before);
    const auto after = stamper.stamp({a, b});
    EXPECT_EQ(after[0].size, first[0].size);
    EXPECT_EQ(after[0].modified, first[0].modified);
    EXPECT_NE(after[0], first[0]);
    EXPECT_EQ(after[1], first[1]);
}

// A restored copy put in the file's place has another file id, whatever its times.
TEST(LinuxFileStamper, AFilePutInAnothersPlaceAndAMissingOneDiffer) {
    TempDir dir;
    const std::string a = dir.write("a.ibd", std::string(100, 'x')).string();
    const std::string copy = dir.write("copy.ibd", std::string(100, 'x')).string();
    LinuxFileStamper stamper;
    const auto first = stamper.stamp({a});
    std::filesystem::rename(copy, a);
    EXPECT_NE(stamper.stamp({a})[0].file_id, first[0].file_id);

    const auto missing = stamper.stamp({(dir.path() / "gone.ibd").string()});
    ASSERT_EQ(missing.size(), 1u);
    EXPECT_FALSE(missing[0].found);
}

} // namespace
} // namespace varnwick
