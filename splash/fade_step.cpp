/*
 * Works out, tick by tick, what opacity the splash settings ask for. start_ticks makes the state
 * that fade_step then changes on each call; a phase whose counter is used up passes to the next
 * within the same tick, so a phase of zero length takes no tick.
 */
#include "splash/fade_step.h"

namespace brightmoth {

TickState start_ticks(const SplashSettings& settings) {
    return {fade_in_phase, settings.fade_in};
}

TickAction fade_step(TickState& state, const SplashSettings& settings) {
    // 64-bit products: a long fade times 255 does not fit in 32 bits.
    std::int64_t alpha = -1;
    bool settled = false;
    if (state.phase == fade_in_phase) {
        if (state.counter != 0) {
            // With fade_in 4, the counters 4, 3, 2, 1 give 0, 63, 127, 191; the full 255 comes
            // with the first display tick.
            alpha = (std::int64_t{settings.fade_in} - state.counter) * 255 / settings.fade_in;
            settled = true;
        } else {
            state.phase = display_phase;
            state.counter = settings.delay;
            if (settings.fading) {
                alpha = 255;
            }
        }
    }
    if (!settled && state.phase == display_phase) {
        if (state.counter != 0) {
            settled = true;
        } else {
            state.phase = fade_out_phase;
            state.counter = settings.fade_out;
        }
    }
    if (!settled && state.phase == fade_out_phase) {
        if (state.counter == 0) {
            // Returns before the decrement, so the counter stays 0 and the next call ends here
            // again.
            return {TickAction::Kind::end, 0};
        }
        alpha = std::int64_t{state.counter} * 255 / settings.fade_out;
    }
    --state.counter;
    if (alpha >= 0 && settings.fading) {
        return {TickAction::Kind::set_opacity, static_cast<std::uint8_t>(alpha)};
    }
    return {};
}

} // namespace brightmoth
