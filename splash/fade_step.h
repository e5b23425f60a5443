#pragma once
// One tick of the fading: fade-in, display and fade-out phases counted down in
// timer ticks.
#include <cstdint>

#include "splash/splash_settings.h"

namespace brightmoth {

inline constexpr std::int32_t fade_in_phase = 0;
inline constexpr std::int32_t display_phase = 1;
inline constexpr std::int32_t fade_out_phase = 2;

struct tick_state {
    std::int32_t phase = fade_in_phase;
    // Ticks left in the current phase.
    std::int32_t counter = 0;
};

struct tick_action {
    enum class kind { keep, set_opacity, end };
    kind what = kind::keep;
    std::uint8_t opacity = 0;
    bool operator==(const tick_action&) const = default;
};

// The state a run starts from.
tick_state start_ticks(const splash_settings& settings);

// Advances `state` by one tick and says what to do with the window: keep its
// opacity, set a new one (fading mode only), or end the splash. Once the end
// is due, every further tick gives it again.
tick_action fade_step(tick_state& state, const splash_settings& settings);

} // namespace brightmoth
