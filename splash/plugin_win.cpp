// The library's entry point and its one export, `show`.
#include "splash/global_memory_win.h"
#include "splash/splash_arguments.h"
#include "splash/splash_settings.h"
#include "splash/splash_state_win.h"
#include "splash/splash_window_win.h"
#include "win32/handles_win.h"

#include <mmsystem.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <string_view>

namespace brightmoth {

namespace {

int display_bits_per_pixel() {
    DEVMODEA mode{};
    mode.dmSize = sizeof mode;
    EnumDisplaySettingsA(nullptr, ENUM_CURRENT_SETTINGS, &mode);
    return static_cast<int>(mode.dmBitsPerPel);
}

int system_major_version() {
    return LOBYTE(LOWORD(GetVersion()));
}

// The longest period the multimedia timer accepts; 0 when it does not say.
std::int32_t longest_timer_period() {
    TIMECAPS caps{};
    if (timeGetDevCaps(&caps, sizeof caps) != TIMERR_NOERROR) {
        return 0;
    }
    return static_cast<std::int32_t>(std::min<UINT>(caps.wPeriodMax, INT32_MAX));
}

void push_result(const TextStack& stack) {
    std::array<char, 16> text{};
    const auto written = std::to_chars(text.data(), text.data() + text.size(), splash_state.result);
    stack_push(stack, std::string_view(text.data(), written.ptr));
}

} // namespace

} // namespace brightmoth

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD, LPVOID) {
    brightmoth::splash_state.module = instance;
    return TRUE;
}

// Takes the display time, fade-in, fade-out, key colour and picture file name
// off the installer's stack, shows the splash, and puts the result on top.
extern "C" __declspec(dllexport) void __cdecl show(HWND installer, int string_size,
                                                   char* /*variables*/, void* stack_top) {
    using namespace brightmoth;
    splash_state.string_size = string_size;
    splash_state.stack_top = stack_top;
    splash_state.result = -1;
    GlobalEntryMemory memory;
    const TextStack stack{memory, stack_top, string_size};
    try {
        const SplashArguments arguments = pop_splash_arguments(stack);
        splash_state.settings = fit_timer_period(
            prepare_splash(arguments, system_major_version(), display_bits_per_pixel()),
            longest_timer_period());
        if (splash_state.settings.worth_showing) {
            run_splash(installer, arguments.picture_file);
        }
    } catch (...) {
        // Out of memory before anything was shown: the installer learns it from the result.
    }
    push_result(stack);
}
