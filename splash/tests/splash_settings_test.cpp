/*
 * Checks how splash arguments become timer settings, in three steps that feed one another. The
 * first table runs argument texts, a system version and a colour depth through `prepare_splash`
 * and compares the fields of the result. Its output, or a hand-built plain setting, then goes to
 * `fit_timer_period`, which has to respect the longest period a timer accepts without changing the
 * total display time noticeably. The last group reads the key colour back out of prepared settings
 * and removes it again. No window or timer is created, so the cases run on any display.
 */
#include "splash/splash_settings.h"
#include "splash/tests/case_name.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace brightmoth {
namespace {

struct SettingsCase {
    const char* what;
    SplashArguments arguments;
    int major_version;
    int bits_per_pixel;
    SplashSettings expected;
};

// The default file name is not empty, so `worth_showing` depends on the times alone unless a case
// passes "" itself.
SplashArguments times(const char* delay, const char* fade_in, const char* fade_out, const char* key,
                      const char* file = "splash_state.bmp") {
    return {delay, fade_in, fade_out, key, file};
}

// delay, fade_in, fade_out, key_colour, fading, layer_flags, period_ms, worth_showing
constexpr auto int_max = std::numeric_limits<std::int32_t>::max();
// When fading, each time is cut down to whole ticks of 32 ms: 1000 gives 31, 500 gives 15 and 31
// gives 0. In the plain mode the times are summed into one period instead, 1000 + 500 + 500 =
// 2000, with `delay` fixed at 1. Negative times are zeroed before the sum, so 1000, -300 and -1
// make 1000, not 699. When fading, the key's red and blue bytes are swapped, 0xFF8000 becoming
// 0x0080FF.
const SettingsCase settings_cases[] = {
    {"fading on a 32-bit display",
     times("1000", "500", "500", "-1"),
     6,
     32,
     {31, 15, 15, 0x00FFFFFF, true, 2, 32, true}},
    {"key colour on a 32-bit display uses the colour key",
     times("1000", "500", "500", "0xFF8000"),
     5,
     32,
     {31, 15, 15, 0x0080FF, true, 3, 32, true}},
    {"key colour on a 16-bit display takes the plain mode",
     times("1000", "500", "500", "0xFF00FF"),
     6,
     16,
     {1, 0, 0, 0xFF00FF, false, 3, 2000, true}},
    {"no key colour on a 16-bit display still fades",
     times("1000", "500", "500", "-1"),
     6,
     16,
     {31, 15, 15, 0x00FFFFFF, true, 2, 32, true}},
    {"older systems take the plain mode",
     times("1000", "500", "500", "-1"),
     4,
     32,
     {1, 0, 0, -1, false, 2, 2000, true}},
    {"times below one tick show nothing when fading",
     times("31", "31", "31", "-1"),
     6,
     32,
     {0, 0, 0, 0x00FFFFFF, true, 2, 32, false}},
    {"one time of a tick is enough",
     times("0", "32", "0", "-1"),
     6,
     32,
     {0, 1, 0, 0x00FFFFFF, true, 2, 32, true}},
    {"zero times show nothing in the plain mode",
     times("0", "0", "0", "0xFF00FF"),
     6,
     16,
     {1, 0, 0, 0xFF00FF, false, 3, 0, false}},
    {"negative times count as 0 when fading",
     times("-1000", "-64", "64", "-1"),
     6,
     32,
     {0, 0, 2, 0x00FFFFFF, true, 2, 32, true}},
    {"negative times count as 0 in the plain mode",
     times("1000", "-300", "-1", "0xFF00FF"),
     6,
     16,
     {1, 0, 0, 0xFF00FF, false, 3, 1000, true}},
    {"only negative times show nothing",
     times("-5000", "-1", "-1", "0xFF00FF"),
     6,
     16,
     {1, 0, 0, 0xFF00FF, false, 3, 0, false}},
    {"a plain period does not wrap past 32 bits",
     times("2147483647", "2147483647", "1", "0xFF00FF"),
     6,
     16,
     {1, 0, 0, 0xFF00FF, false, 3, int_max, true}},
    {"an empty file name shows nothing",
     times("1000", "500", "500", "-1", ""),
     6,
     32,
     {31, 15, 15, 0x00FFFFFF, true, 2, 32, false}},
    {"missing arguments show nothing", SplashArguments{}, 6, 32, {0, 0, 0, 0, true, 3, 32, false}},
};

class PrepareSplash : public ::testing::TestWithParam<SettingsCase> {};

// Fields are compared one by one, so a failure names the field that differs.
TEST_P(PrepareSplash, ChoosesTheModeAndConvertsTheTimes) {
    const auto& c = GetParam();
    const SplashSettings got = prepare_splash(c.arguments, c.major_version, c.bits_per_pixel);
    EXPECT_EQ(got.delay, c.expected.delay);
    EXPECT_EQ(got.fade_in, c.expected.fade_in);
    EXPECT_EQ(got.fade_out, c.expected.fade_out);
    EXPECT_EQ(got.key_colour, c.expected.key_colour);
    EXPECT_EQ(got.fading, c.expected.fading);
    EXPECT_EQ(got.layer_flags, c.expected.layer_flags);
    EXPECT_EQ(got.period_ms, c.expected.period_ms);
    EXPECT_EQ(got.worth_showing, c.expected.worth_showing);
}

INSTANTIATE_TEST_SUITE_P(Cases, PrepareSplash, ::testing::ValuesIn(settings_cases),
                         testing::CaseName{});

// Builds a plain-mode setting directly, which lets a test choose any period without finding times
// that add up to it.
SplashSettings plain_for(std::int32_t period_ms) {
    SplashSettings settings;
    settings.delay = 1;
    settings.period_ms = period_ms;
    settings.worth_showing = true;
    return settings;
}

TEST(FitTimerPeriod, KeepsAPeriodTheTimerTakesAndTheFadingMode) {
    EXPECT_EQ(fit_timer_period(plain_for(2000), 65535), plain_for(2000));
    EXPECT_EQ(fit_timer_period(plain_for(65535), 65535), plain_for(65535));
    EXPECT_EQ(fit_timer_period(plain_for(int_max), 0), plain_for(int_max)) << "limit unknown";
    // The fading period of 32 ms is above the limit of 16 here, yet must come back unchanged: only
    // plain periods are split.
    SplashSettings fading = prepare_splash(times("1000", "0", "0", "-1"), 6, 32);
    EXPECT_EQ(fit_timer_period(fading, 16), fading);
}

TEST(FitTimerPeriod, SplitsALongPlainPeriodAndKeepsItsTime) {
    // The timers of Wine and of Windows take up to 65,535 and 1,000,000 ms.
    const std::int32_t limits[] = {65535, 1000000, 2};
    const std::int32_t periods[] = {65536, 131071, 1999999, int_max};
    for (const std::int32_t longest : limits) {
        // Some pairs need no split, such as 65536 under a limit of 1000000. They keep `delay` 1
        // and meet the same bounds, with exactly twice the period.
        for (const std::int32_t period : periods) {
            SCOPED_TRACE(std::to_string(period) + " ms with periods up to " +
                         std::to_string(longest));
            const SplashSettings got = fit_timer_period(plain_for(period), longest);
            EXPECT_LE(got.period_ms, longest);
            EXPECT_GT(got.period_ms, 0);
            EXPECT_EQ(got.fade_in, 0);
            EXPECT_EQ(got.fade_out, 0);
            EXPECT_TRUE(got.worth_showing);
            // The plain course ends at tick delay + 1, in place of tick 2: no
            // later, and earlier by less than one millisecond per tick.
            const std::int64_t shown = (std::int64_t{got.delay} + 1) * got.period_ms;
            // For 65536 ms and a limit of 65535, the target is 131072 ms. Three ticks of 43690 ms
            // make 131070, which lies above 131072 - 3 and so passes. The products are 64-bit
            // because twice `int_max` does not fit in 32 bits.
            EXPECT_LE(shown, 2 * std::int64_t{period});
            EXPECT_GT(shown, 2 * std::int64_t{period} - (std::int64_t{got.delay} + 1));
        }
    }
}

struct KeyCase {
    const char* what;
    SplashArguments arguments;
    int bits_per_pixel;
    std::int32_t rgb;
};

// The version is always 6 in the tests using these, so depth and key alone choose the mode.
// 0xFF8000 reads differently with its bytes reversed, so a missed swap in either mode would show.
const KeyCase key_cases[] = {
    {"fading with a colour key", times("1000", "500", "500", "0xFF8000"), 32, 0xFF8000},
    {"plain with a window region", times("1000", "500", "500", "0xFF8000"), 16, 0xFF8000},
    {"fading without a key", times("1000", "500", "500", "-1"), 32, no_key_colour},
    {"fading without a key on a 16-bit display", times("1000", "500", "500", "-1"), 16,
     no_key_colour},
};

class KeyColour : public ::testing::TestWithParam<KeyCase> {};

TEST_P(KeyColour, IsReadBackAsPassed) {
    const auto& c = GetParam();
    EXPECT_EQ(key_colour_rgb(prepare_splash(c.arguments, 6, c.bits_per_pixel)), c.rgb);
}

TEST_P(KeyColour, CanBeDroppedKeepingTheModeAndTheTimes) {
    const auto& c = GetParam();
    const SplashSettings keyed = prepare_splash(c.arguments, 6, c.bits_per_pixel);
    const SplashSettings whole = without_key_colour(keyed);
    EXPECT_EQ(key_colour_rgb(whole), no_key_colour);
    // Only the key goes: as prepared for "-1" in the same mode, with alpha alone.
    SplashSettings expected = keyed;
    // The two modes mark a missing key differently: white when fading, `no_key_colour` itself in
    // the plain mode.
    expected.key_colour = keyed.fading ? 0x00FFFFFF : no_key_colour;
    expected.layer_flags = layer_alpha;
    EXPECT_EQ(whole, expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, KeyColour, ::testing::ValuesIn(key_cases), testing::CaseName{});

} // namespace
} // namespace brightmoth
