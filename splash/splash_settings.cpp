#include "splash/splash_settings.h"

#include "splash/read_number.h"

#include <algorithm>
#include <limits>

namespace brightmoth {

namespace {

// A negative time would keep the tick countdown from ever reaching 0.
std::int32_t read_time(const std::string& text) {
    return std::max(read_number(text), std::int32_t{0});
}

std::int32_t colour_to_platform(std::int32_t rgb) {
    const auto value = static_cast<std::uint32_t>(rgb);
    const std::uint32_t swapped =
        ((value & 0xFFu) << 16) | (value & 0xFF00u) | ((value >> 16) & 0xFFu);
    return static_cast<std::int32_t>(swapped);
}

} // namespace

SplashSettings prepare_splash(const SplashArguments& arguments, int major_version,
                              int bits_per_pixel) {
    const std::int32_t delay_ms = read_time(arguments.delay);
    const std::int32_t fade_in_ms = read_time(arguments.fade_in);
    const std::int32_t fade_out_ms = read_time(arguments.fade_out);

    SplashSettings settings;
    settings.key_colour = read_number(arguments.key_colour);
    const bool keyed = settings.key_colour != no_key_colour;
    settings.layer_flags = keyed ? layer_alpha | layer_colour_key : layer_alpha;
    settings.fading = major_version >= 5 && (bits_per_pixel >= 32 || !keyed);

    if (settings.fading) {
        settings.delay = delay_ms / tick_ms;
        settings.fade_in = fade_in_ms / tick_ms;
        settings.fade_out = fade_out_ms / tick_ms;
        settings.key_colour = colour_to_platform(settings.key_colour);
        settings.period_ms = tick_ms;
    } else {
        // One long period for the whole display; it cannot exceed what a
        // 32-bit period holds.
        const std::int64_t sum = std::int64_t{delay_ms} + fade_in_ms + fade_out_ms;
        settings.period_ms = static_cast<std::int32_t>(
            std::min<std::int64_t>(sum, std::numeric_limits<std::int32_t>::max()));
        settings.delay = 1;
        settings.fade_in = 0;
        settings.fade_out = 0;
    }

    // A plain splash of period 0 would never end by itself (such a timer does
    // not run); like a fading splash whose times are all too short, it is
    // nothing to show.
    const std::int64_t ticks = std::int64_t{settings.delay} + settings.fade_in + settings.fade_out;
    settings.worth_showing = !arguments.picture_file.empty() && ticks > 0 && settings.period_ms > 0;
    return settings;
}

std::int32_t key_colour_rgb(const SplashSettings& settings) {
    if (!settings.fading) {
        return settings.key_colour;
    }
    // Swapping red and blue again undoes the conversion.
    return (settings.layer_flags & layer_colour_key) != 0 ? colour_to_platform(settings.key_colour)
                                                          : no_key_colour;
}

SplashSettings without_key_colour(SplashSettings settings) {
    settings.layer_flags = layer_alpha;
    settings.key_colour = settings.fading ? colour_to_platform(no_key_colour) : no_key_colour;
    return settings;
}

SplashSettings fit_timer_period(SplashSettings settings, std::int32_t longest_period_ms) {
    if (settings.fading || longest_period_ms <= 0 || settings.period_ms <= longest_period_ms) {
        return settings;
    }
    // The plain course ends at tick delay + 1: 2k ticks of a k-th of the period.
    const std::int64_t parts =
        (std::int64_t{settings.period_ms} + longest_period_ms - 1) / longest_period_ms;
    settings.period_ms = static_cast<std::int32_t>(settings.period_ms / parts);
    settings.delay = static_cast<std::int32_t>(
        std::min<std::int64_t>(2 * parts - 1, std::numeric_limits<std::int32_t>::max()));
    return settings;
}

} // namespace brightmoth
