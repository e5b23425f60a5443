#pragma once
// One tick of the fading: fade-in, display and fade-out phases counted down in
// timer ticks.
#include "splash/splash_settings.h"

#include <cstdint>

namespace brightmoth {

inline constexpr std::int32_t fade_in_phase = 0;
inline constexpr std::int32_t display_phase = 1;
inline constexpr std::int32_t fade_out_phase = 2;

struct TickState {
    std::int32_t phase = fade_in_phase;
    // Ticks left in the current phase.
    std::int32_t counter = 0;
};

struct TickAction {
    enum class Kind { keep, set_opacity, end };
    Kind what = Kind::keep;
    std::uint8_t opacity = 0;
    bool operator==(const TickAction&) const = default;
};

// The state a run starts from.
TickState start_ticks(const SplashSettings& settings);

// Advances `state` by one tick and says what to do with the window: keep its
// opacity, set a new one (fading mode only), or end the splash. Once the end
// is due, every further tick gives it again.
TickAction fade_step(TickState& state, const SplashSettings& settings);

} // namespace brightmoth
