#pragma once
// The choice between the fading and the plain mode, and the times converted for
// the tick timer.
#include "splash/splash_arguments.h"

#include <cstdint>

namespace brightmoth {

inline constexpr std::int32_t no_key_colour = -1;
inline constexpr std::int32_t tick_ms = 32;
inline constexpr std::int32_t layer_alpha = 2;
inline constexpr std::int32_t layer_colour_key = 1;

struct SplashSettings {
    // Counts of timer ticks.
    std::int32_t delay = 0;
    std::int32_t fade_in = 0;
    std::int32_t fade_out = 0;
    // 0xRRGGBB as passed in the plain mode, the platform's 0x00BBGGRR in the
    // fading mode, or no_key_colour.
    std::int32_t key_colour = no_key_colour;
    bool fading = false;
    std::int32_t layer_flags = layer_alpha;
    std::int32_t period_ms = tick_ms;
    // False when there is nothing to show: the result stays -1.
    bool worth_showing = false;
    bool operator==(const SplashSettings&) const = default;
};

// A pure function of the argument texts, the system's major version and the
// display's bits per pixel. Negative times count as 0.
SplashSettings prepare_splash(const SplashArguments& arguments, int major_version,
                              int bits_per_pixel);

// The key colour as 0xRRGGBB, the way the picture's pixels are read, or
// no_key_colour when the splash has none.
std::int32_t key_colour_rgb(const SplashSettings& settings);

// The same splash without its key colour: the picture is shown whole, with the
// same mode and times.
SplashSettings without_key_colour(SplashSettings settings);

// A plain splash whose one period is longer than the platform's timer takes
// (`longest_period_ms`; 0 when unknown) counts several shorter periods
// instead, so that it still ends by itself after about two of its periods.
SplashSettings fit_timer_period(SplashSettings settings, std::int32_t longest_period_ms);

} // namespace brightmoth
