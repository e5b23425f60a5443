#include "splash/key_runs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace brightmoth {
namespace {

constexpr std::int32_t key = 0xFF00FF;

// A picture drawn as rows of text, top row first: 'K' the key colour, 'k' the
// key colour with its unused fourth byte set, 'n' a colour one step from the
// key, '.' anything else. Stored bottom row first, 4 bytes per pixel.
std::vector<std::byte> picture(const std::vector<std::string>& rows_top_first) {
    std::vector<std::byte> pixels;
    for (auto row = rows_top_first.rbegin(); row != rows_top_first.rend(); ++row) {
        for (char c : *row) {
            std::uint32_t bgra = 0x00336699;
            if (c == 'K') {
                bgra = key;
            } else if (c == 'k') {
                bgra = 0xFF000000u | key;
            } else if (c == 'n') {
                bgra = key - 1;
            }
            for (int shift = 0; shift < 32; shift += 8) {
                pixels.push_back(static_cast<std::byte>((bgra >> shift) & 0xFF));
            }
        }
    }
    return pixels;
}

TEST(KeyRuns, FindsEveryRunOfKeyPixelsBottomRowFirst) {
    const auto pixels = picture({
        "KK..K",
        ".....",
        ".kKK.",
    });
    const std::vector<KeyRun> expected = {{1, 4, 2}, {0, 2, 0}, {4, 5, 0}};
    EXPECT_EQ(find_key_runs(pixels, 5, 3, key), expected);
}

TEST(KeyRuns, AWholeRowIsOneRunAndNearColoursDoNotMatch) {
    const auto pixels = picture({
        "nKKKn",
        "KKKKK",
    });
    const std::vector<KeyRun> expected = {{0, 5, 1}, {1, 4, 0}};
    EXPECT_EQ(find_key_runs(pixels, 5, 2, key), expected);
}

TEST(KeyRuns, APictureWithoutTheKeyOrTooSmallABufferGivesNoRuns) {
    EXPECT_TRUE(find_key_runs(picture({"....", "n..."}), 4, 2, key).empty());
    EXPECT_TRUE(find_key_runs(picture({"KKKK"}), 4, 2, key).empty());
    EXPECT_TRUE(find_key_runs(picture({"KKKK"}), 0, 1, key).empty());
}

} // namespace
} // namespace brightmoth
