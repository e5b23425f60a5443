// The real plug-in DLL under stress, through the stand-in installer: entries
// far longer than its buffers, string sizes from 1 to 100,000, no stack at
// all, times that are negative, zero or very large, and pictures that are no
// pictures. Whatever comes, the installer gets its result on top of the
// entries below, and neither crashes nor waits longer than the host's bound.
#include "splash/tests/bmp_file.h"
#include "splash/tests/case_name.h"
#include "splash/tests/host_driver.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace brightmoth {
namespace {

using testing::describe;
using testing::expect_clean_end;
using testing::HostReport;
using testing::number;
using testing::run_host;
using testing::value;

constexpr int display_ms = 300;

class StressedSplash : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        folder = std::make_unique<varnwick::testing::TempDir>();
        // No pixel of the key colour: a click anywhere on it lands.
        const std::string picture = testing::bmp_bytes(32, 24, [](int, int) { return 0x3366CCu; });
        pictures = {
            {"<plain>", folder->write("plain.bmp", picture).string()},
            {"<text>",
             folder->write("notes.bmp", "This is a text file, not a picture.\r\n").string()},
            {"<empty>", folder->write("empty.bmp", "").string()},
            // The headers promise 32 x 24 pixels; the file ends right behind them.
            {"<cut>", folder->write("cut.bmp", picture.substr(0, 54)).string()},
        };
    }
    static void TearDownTestSuite() { folder.reset(); }

    static std::string resolved(const std::string& entry) {
        for (const auto& [placeholder, path] : pictures) {
            if (entry == placeholder) {
                return path;
            }
        }
        return entry;
    }

    static inline std::unique_ptr<varnwick::testing::TempDir> folder;
    static inline std::vector<std::pair<std::string, std::string>> pictures;
};

struct StressCase {
    const char* what;
    int string_size;
    std::vector<std::string> entries; // "<plain>" and the like name the pictures
    std::vector<std::string> options;
    // Every number entry, or also the file name, filled up with 'z' to this length.
    std::size_t numbers_padded_to = 0;
    std::size_t picture_padded_to = 0;
    std::vector<std::string> results; // the results allowed; the window shows for "0" and "1"
};

class StressCases : public StressedSplash, public ::testing::WithParamInterface<StressCase> {
protected:
    void SetUp() override {
        ASSERT_GE(testing::screen_bits_per_pixel(), 24)
            << "these cases need a display of 24 bits or more";
    }
};

TEST_P(StressCases, LeavesTheResultOnTopWithoutCrashOrHang) {
    const StressCase& c = GetParam();
    constexpr int below = 2;
    std::vector<std::string> entries;
    for (std::size_t i = 0; i < c.entries.size(); ++i) {
        std::string entry = resolved(c.entries[i]);
        const std::size_t padded = i < 4 ? c.numbers_padded_to : c.picture_padded_to;
        entry.resize(std::max(entry.size(), padded), 'z');
        entries.push_back(entry);
    }
    const HostReport r = run_host({c.string_size, below, c.options, entries});

    ASSERT_FALSE(c.results.empty());
    const std::string result = value(r, "result");
    const bool allowed = std::find(c.results.begin(), c.results.end(), result) != c.results.end();
    EXPECT_TRUE(allowed) << describe(r);
    expect_clean_end(r, allowed ? result : c.results.front(), below);
    EXPECT_EQ(number(r, "result_entry_size"), std::max(c.string_size, 1) + 8) << describe(r);
    const bool shown = result == "0" || result == "1";
    EXPECT_EQ(value(r, "window"), shown ? "seen" : "none") << describe(r);
    if (result == "1") {
        EXPECT_EQ(value(r, "click"), "sent") << describe(r);
    }
}

const std::vector<std::string> short_run = {"300", "0", "0", "-1", "<plain>"};
const std::vector<std::string> click = {"--click", std::to_string(display_ms)};
constexpr int roomy = 16384;

INSTANTIATE_TEST_SUITE_P(
    Entries, StressCases,
    ::testing::Values(
        StressCase{"NumbersOf10000Characters", roomy, short_run, {}, 10000, 0, {"0"}},
        StressCase{"EveryEntryOf10000Characters", roomy, short_run, {}, 10000, 10000, {"-1"}},
        StressCase{"StringSize1", 1, short_run, {}, 0, 0, {""}},
        StressCase{"StringSize2", 2, short_run, {}, 0, 0, {"-"}},
        StressCase{"StringSize8", 8, short_run, {}, 0, 0, {"-1"}},
        StressCase{"StringSize1024", 1024, short_run, {}, 0, 0, {"0"}},
        StressCase{"StringSize100000", 100000, short_run, {}, 0, 0, {"0"}}),
    testing::CaseName{});

INSTANTIATE_TEST_SUITE_P(
    Times, StressCases,
    ::testing::Values(StressCase{"EveryTimeNegative",
                                 64,
                                 {"-1", "-500", "-2147483648", "-1", "<plain>"},
                                 {},
                                 0,
                                 0,
                                 {"-1"}},
                      StressCase{
                          "EveryTimeZero", 64, {"0", "0", "0", "-1", "<plain>"}, {}, 0, 0, {"-1"}},
                      StressCase{"TimesThatWrapToNegative",
                                 64,
                                 {"4294967295", "2147483648", "0xFFFFFFFF", "-1", "<plain>"},
                                 {},
                                 0,
                                 0,
                                 {"-1"}},
                      StressCase{"EveryTimeVeryLarge",
                                 64,
                                 {"2147483647", "2147483647", "2147483647", "-1", "<plain>"},
                                 click,
                                 0,
                                 0,
                                 {"1"}},
                      StressCase{"NegativeDisplayAndAVeryLongFadeIn",
                                 64,
                                 {"-1000", "2147483647", "-1", "0xFF00FF", "<plain>"},
                                 click,
                                 0,
                                 0,
                                 {"1"}},
                      StressCase{"AVeryLongFadeOutAlone",
                                 64,
                                 {"0", "0", "999999999", "-1", "<plain>"},
                                 click,
                                 0,
                                 0,
                                 {"1"}}),
    testing::CaseName{});

INSTANTIATE_TEST_SUITE_P(
    Pictures, StressCases,
    ::testing::Values(
        StressCase{"TextFileNamedBmp", 64, {"300", "0", "0", "-1", "<text>"}, {}, 0, 0, {"-1"}},
        StressCase{"EmptyFileNamedBmp", 64, {"300", "0", "0", "-1", "<empty>"}, {}, 0, 0, {"-1"}},
        // Whether the loader makes a picture of it is the loader's affair.
        StressCase{
            "BmpCutBehindItsHeaders", 64, {"300", "0", "0", "-1", "<cut>"}, {}, 0, 0, {"-1", "0"}}),
    testing::CaseName{});

TEST_F(StressedSplash, WithoutAnyStackShowsNothingAndReturns) {
    const HostReport r = run_host({64, 0, {"--no-stack"}, {}});
    EXPECT_EQ(value(r, "exit"), "0") << describe(r);
    EXPECT_EQ(value(r, "unloaded"), "yes") << describe(r);
    EXPECT_EQ(value(r, "result"), "<missing>") << describe(r);
    EXPECT_EQ(value(r, "window"), "none") << describe(r);
}

// The plain mode waits one period of the summed times; with a key colour on a
// 16-bit display very long times make one very long period.
class Depth16StressedSplash : public StressedSplash {
protected:
    void SetUp() override {
        ASSERT_EQ(testing::screen_bits_per_pixel(), 16) << "these cases need a 16-bit display";
    }
};

TEST_F(Depth16StressedSplash, VeryLongTimesInThePlainModeWaitForAClick) {
    const HostReport r =
        run_host({64,
                  1,
                  click,
                  {"2147483647", "2147483647", "2147483647", "0xFF00FF", resolved("<plain>")}});
    expect_clean_end(r, "1", 1);
    EXPECT_EQ(value(r, "window"), "seen") << describe(r);
    EXPECT_EQ(value(r, "layered"), "no") << describe(r);
}

} // namespace
} // namespace brightmoth
