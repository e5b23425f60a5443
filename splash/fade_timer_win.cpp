#include "splash/fade_timer_win.h"

#include "splash/splash_state_win.h"

namespace brightmoth {

namespace {
constexpr UINT resolution_ms = 8;
}

void CALLBACK fade_tick(UINT, UINT, DWORD_PTR user, DWORD_PTR, DWORD_PTR) {
    if (!splash.ticking.load()) {
        return;
    }
    const auto window = reinterpret_cast<HWND>(user);
    const tick_action action = fade_step(splash.ticks, splash.settings);
    if (action.what == tick_action::kind::end) {
        PostMessageA(window, WM_TIMER, 0, 0);
    } else if (action.what == tick_action::kind::set_opacity &&
               splash.set_layered_attributes != nullptr) {
        splash.set_layered_attributes(window, static_cast<COLORREF>(splash.settings.key_colour),
                                      action.opacity,
                                      static_cast<DWORD>(splash.settings.layer_flags));
    }
}

fade_timer::fade_timer(int period_ms, HWND window)
    : id_(timeSetEvent(static_cast<UINT>(period_ms), resolution_ms, fade_tick,
                       reinterpret_cast<DWORD_PTR>(window),
                       TIME_PERIODIC | TIME_CALLBACK_FUNCTION | TIME_KILL_SYNCHRONOUS)) {}

fade_timer::~fade_timer() {
    if (id_ != 0) {
        timeKillEvent(id_);
    }
}

} // namespace brightmoth
