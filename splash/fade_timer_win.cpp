/*
 * Steps the fading from a multimedia timer: each tick advances the shared splash_state and, when
 * needed, sets the window's opacity or posts the end to it.
 */
#include "splash/fade_timer_win.h"

#include "splash/splash_state_win.h"

namespace brightmoth {

namespace {
constexpr UINT resolution_ms = 8;
}

void CALLBACK fade_tick(UINT, UINT, DWORD_PTR user, DWORD_PTR, DWORD_PTR) {
    if (!splash_state.ticking.load()) {
        return;
    }
    const auto window = reinterpret_cast<HWND>(user);
    const TickAction action = fade_step(splash_state.ticks, splash_state.settings);
    if (action.what == TickAction::Kind::end) {
        // Posting does not wait for the window's thread. Later ticks post the message again until
        // the timer is stopped or ticking is cleared.
        PostMessageA(window, WM_TIMER, 0, 0);
    } else if (action.what == TickAction::Kind::set_opacity &&
               splash_state.set_layered_attributes != nullptr) {
        splash_state.set_layered_attributes(
            window, static_cast<COLORREF>(splash_state.settings.key_colour), action.opacity,
            static_cast<DWORD>(splash_state.settings.layer_flags));
    }
}

// timeSetEvent gives 0 when it fails, and the object then tests as false.
FadeTimer::FadeTimer(int period_ms, HWND window)
    : id_(timeSetEvent(static_cast<UINT>(period_ms), resolution_ms, fade_tick,
                       reinterpret_cast<DWORD_PTR>(window),
                       TIME_PERIODIC | TIME_CALLBACK_FUNCTION | TIME_KILL_SYNCHRONOUS)) {}

FadeTimer::~FadeTimer() {
    if (id_ != 0) {
        timeKillEvent(id_);
    }
}

} // namespace brightmoth
