// The region cut from the key runs, against the pixels it was found in and
// against the region that cutting one run at a time makes.
#include "splash/key_runs.h"
#include "splash/run_region_win.h"
#include "splash/tests/case_name.h"
#include "win32/handles_win.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <ostream>
#include <random>
#include <vector>

namespace brightmoth {
namespace {

constexpr std::int32_t key = 0xFF00FF;
constexpr std::uint32_t other = 0x3366CC;

struct RegionCase {
    const char* what;
    int width;
    int height;
    // Whether pixel (x, y), y = 0 at the top, has the key colour.
    std::function<bool(int x, int y)> keyed;
    friend void PrintTo(const RegionCase& c, std::ostream* out) { *out << c.what; }
};

// The picture as GetDIBits gives it: bottom row first, 4 bytes per pixel.
std::vector<std::byte> pixels_of(const RegionCase& c) {
    std::vector<std::byte> pixels;
    for (int y = c.height - 1; y >= 0; --y) {
        for (int x = 0; x < c.width; ++x) {
            const std::uint32_t colour = c.keyed(x, y) ? key : other;
            for (int shift = 0; shift < 32; shift += 8) {
                pixels.push_back(static_cast<std::byte>((colour >> shift) & 0xFF));
            }
        }
    }
    return pixels;
}

std::vector<std::byte> data_of(HRGN region) {
    std::vector<std::byte> data(GetRegionData(region, 0, nullptr));
    GetRegionData(region, static_cast<DWORD>(data.size()), reinterpret_cast<RGNDATA*>(data.data()));
    return data;
}

// One region operation per run: the plain way, far too slow for many runs.
HRGN cut_one_run_at_a_time(int width, int height, const std::vector<KeyRun>& runs) {
    HRGN region = CreateRectRgn(0, 0, width, height);
    for (const KeyRun& run : runs) {
        HRGN cut = CreateRectRgn(run.x0, run.y, run.x1, run.y + 1);
        CombineRgn(region, region, cut, RGN_XOR);
        DeleteObject(cut);
    }
    return region;
}

bool random_keyed(int x, int y) {
    // Clumps and single pixels, the same on every run.
    static const std::vector<bool> cells = [] {
        std::mt19937 random(7);
        std::vector<bool> out(97 * 61);
        bool previous = false;
        for (std::size_t i = 0; i < out.size(); ++i) {
            previous = random() % 4 == 0 ? !previous : previous;
            out[i] = previous;
        }
        return out;
    }();
    return cells[static_cast<std::size_t>(y) * 97 + x];
}

class RunRegion : public ::testing::TestWithParam<RegionCase> {};

TEST_P(RunRegion, HoldsExactlyThePixelsThatAreNotKeyColoured) {
    const RegionCase& c = GetParam();
    const std::vector<KeyRun> runs = find_key_runs(pixels_of(c), c.width, c.height, key);
    HRGN region = region_without_runs(c.width, c.height, runs);
    ASSERT_NE(region, nullptr);
    int wrong = 0;
    for (int y = -1; y <= c.height; ++y) {
        for (int x = -1; x <= c.width; ++x) {
            const bool inside = x >= 0 && y >= 0 && x < c.width && y < c.height;
            const bool expected = inside && !c.keyed(x, y);
            if ((PtInRegion(region, x, y) != 0) != expected && ++wrong <= 5) {
                ADD_FAILURE() << "pixel " << x << "," << y << " should be "
                              << (expected ? "in" : "out");
            }
        }
    }
    EXPECT_EQ(wrong, 0);

    // The same rectangles as well, so the window's shape is no larger.
    HRGN reference = cut_one_run_at_a_time(c.width, c.height, runs);
    EXPECT_EQ(data_of(region), data_of(reference)) << runs.size() << " runs";
    DeleteObject(reference);
    DeleteObject(region);
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, RunRegion,
    ::testing::Values(
        RegionCase{"NoKeyColour", 13, 7, [](int, int) { return false; }},
        RegionCase{"AllKeyColour", 13, 7, [](int, int) { return true; }},
        RegionCase{"OneRun", 13, 7, [](int x, int y) { return y == 2 && x >= 4 && x < 9; }},
        // 1,250 runs: many groups of runs, joined over several rounds.
        RegionCase{"Checkerboard", 50, 50, [](int x, int y) { return (x + y) % 2 == 0; }},
        RegionCase{"EdgesAndCorners", 31, 17,
                   [](int x, int y) { return x == 0 || x == 30 || (y == 16 && x < 5); }},
        RegionCase{"OneRunInEveryOtherRow", 3, 401,
                   [](int x, int y) { return y % 2 == 0 && x == 1; }},
        RegionCase{"Clumps", 97, 61, random_keyed}),
    testing::CaseName{});

} // namespace
} // namespace brightmoth
