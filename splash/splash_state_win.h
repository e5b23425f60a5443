#pragma once
// The plug-in's module-wide state: one instance per loaded library, set again
// by every call of `show`.
#include "splash/fade_step.h"
#include "splash/splash_settings.h"
#include "win32/handles_win.h"

#include <ocidl.h>

#include <atomic>
#include <cstdint>

namespace brightmoth {

using SetLayeredAttributes = BOOL(WINAPI*)(HWND, COLORREF, BYTE, DWORD);

struct SplashState {
    HMODULE module = nullptr;
    std::int32_t string_size = 0;
    void* stack_top = nullptr;
    // -1 nothing was shown, 0 the time ran out, 1 the user clicked.
    std::int32_t result = -1;
    SplashSettings settings;
    // Read and written by the timer callback alone once the timer runs.
    TickState ticks;
    // The picture of the running splash, owned by `run_splash`; null outside a run.
    IPicture* picture = nullptr;
    HBITMAP bitmap = nullptr;
    std::int32_t width = 0;
    std::int32_t height = 0;
    SetLayeredAttributes set_layered_attributes = nullptr;
    // True only while the splash window exists: ticks outside that time do nothing.
    std::atomic<bool> ticking{false};
};

inline SplashState splash_state;

} // namespace brightmoth
