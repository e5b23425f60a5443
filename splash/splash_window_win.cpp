#include "splash/splash_window_win.h"

#include "splash/fade_timer_win.h"
#include "splash/key_region_win.h"
#include "splash/key_runs.h"
#include "splash/splash_state_win.h"
#include "win32/com_ptr_win.h"

#include <olectl.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace brightmoth {

namespace {

constexpr char class_name[] = "_sp";
// Play from a file, asynchronously, and never the system's default sound.
constexpr DWORD sound_flags = SND_FILENAME | SND_NODEFAULT | SND_ASYNC;

class WindowClass {
public:
    explicit WindowClass(HMODULE module) : module_(module) {
        WNDCLASSA description{};
        description.lpfnWndProc = splash_wndproc;
        description.hInstance = module_;
        description.hCursor = LoadCursorA(nullptr, IDC_ARROW);
        description.lpszClassName = class_name;
        registered_ = RegisterClassA(&description) != 0;
    }
    ~WindowClass() {
        if (registered_) {
            UnregisterClassA(class_name, module_);
        }
    }
    WindowClass(const WindowClass&) = delete;
    WindowClass& operator=(const WindowClass&) = delete;

    explicit operator bool() const { return registered_; }

private:
    HMODULE module_;
    bool registered_ = false;
};

// The picture loader needs COM on this thread; an installer that has it
// already keeps it as it was.
class ComApartment {
public:
    ComApartment() : initialised_(SUCCEEDED(CoInitialize(nullptr))) {}
    ~ComApartment() {
        if (initialised_) {
            CoUninitialize();
        }
    }
    ComApartment(const ComApartment&) = delete;
    ComApartment& operator=(const ComApartment&) = delete;

private:
    bool initialised_;
};

// The picture of one run, lent to the window procedure while it is held.
class HeldPicture {
public:
    explicit HeldPicture(const std::string& file) {
        std::array<wchar_t, 260> wide_name{};
        if (MultiByteToWideChar(CP_ACP, 0, file.c_str(), -1, wide_name.data(),
                                static_cast<int>(wide_name.size())) == 0 ||
            FAILED(OleLoadPicturePath(wide_name.data(), nullptr, 0, 0, IID_IPicture,
                                      picture_.put())) ||
            !picture_) {
            picture_.reset();
            return;
        }
        // Only a bitmap has the pixels and the size that the window and the key
        // region are made from.
        SHORT type = PICTYPE_NONE;
        OLE_HANDLE handle = 0;
        BITMAP description{};
        if (FAILED(picture_->get_Type(&type)) || type != PICTYPE_BITMAP ||
            FAILED(picture_->get_Handle(&handle)) ||
            GetObjectA(reinterpret_cast<HBITMAP>(static_cast<std::uintptr_t>(handle)),
                       sizeof description, &description) == 0) {
            picture_.reset();
            return;
        }
        splash_state.bitmap = reinterpret_cast<HBITMAP>(static_cast<std::uintptr_t>(handle));
        splash_state.width = description.bmWidth;
        splash_state.height = description.bmHeight;
        splash_state.picture = picture_.get();
    }
    ~HeldPicture() {
        splash_state.picture = nullptr;
        splash_state.bitmap = nullptr;
    }
    HeldPicture(const HeldPicture&) = delete;
    HeldPicture& operator=(const HeldPicture&) = delete;

    explicit operator bool() const { return static_cast<bool>(picture_); }

private:
    varnwick::win::ComPtr<IPicture> picture_;
};

class SoundPlayback {
public:
    explicit SoundPlayback(const std::string& file) {
        PlaySoundA(file.c_str(), nullptr, sound_flags);
    }
    ~SoundPlayback() { PlaySoundA(nullptr, nullptr, 0); }
    SoundPlayback(const SoundPlayback&) = delete;
    SoundPlayback& operator=(const SoundPlayback&) = delete;
};

// A picture with more runs of its key colour than the display takes is shown
// whole rather than not at all: under Wine too many would end the installer.
std::optional<std::vector<KeyRun>> key_runs_that_fit() {
    const std::int32_t key = key_colour_rgb(splash_state.settings);
    if (key == no_key_colour) {
        return std::nullopt;
    }
    auto runs = find_picture_key_runs(key);
    if (!runs || runs->size() > most_key_runs) {
        splash_state.settings = without_key_colour(splash_state.settings);
        return std::nullopt;
    }
    return runs;
}

void make_transparent(HWND window) {
    const auto runs = key_runs_that_fit();
    const SplashSettings& settings = splash_state.settings;
    if (!settings.fading) {
        if (runs) {
            build_key_region(window, *runs);
        }
        return;
    }
    const FARPROC found = GetProcAddress(GetModuleHandleA("user32"), "SetLayeredWindowAttributes");
    splash_state.set_layered_attributes =
        reinterpret_cast<SetLayeredAttributes>(reinterpret_cast<void (*)()>(found));
    if (splash_state.set_layered_attributes == nullptr) {
        // A layered window stays invisible until its opacity is set: show the
        // picture plainly instead, and let the ticks run their course.
        SetWindowLongA(window, GWL_EXSTYLE, WS_EX_TOOLWINDOW);
        return;
    }
    // With a fade-in the window starts fully transparent, without one fully opaque.
    splash_state.set_layered_attributes(window, static_cast<COLORREF>(settings.key_colour),
                                        settings.fade_in <= 0 ? 255 : 0,
                                        static_cast<DWORD>(settings.layer_flags));
}

void place_centred(HWND window) {
    RECT area{};
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0);
    SetWindowLongA(window, GWL_STYLE, 0);
    // Signed divisions: a picture larger than the work area reaches past it on both sides.
    const int x = area.left + (area.right - area.left - splash_state.width) / 2;
    const int y = area.top + (area.bottom - area.top - splash_state.height) / 2;
    SetWindowPos(window, nullptr, x, y, splash_state.width, splash_state.height,
                 SWP_NOZORDER | SWP_SHOWWINDOW);
}

// The default largest size of a window is about the screen's: a larger
// picture would be cut to it while its position is still worked out for the
// whole picture, which puts all of it off screen.
void allow_picture_size(MINMAXINFO& limits) {
    limits.ptMaxTrackSize.x = std::max<LONG>(limits.ptMaxTrackSize.x, splash_state.width);
    limits.ptMaxTrackSize.y = std::max<LONG>(limits.ptMaxTrackSize.y, splash_state.height);
}

void paint_picture(HWND window) {
    const varnwick::win::PaintScope paint(window);
    if (splash_state.picture == nullptr) {
        return;
    }
    RECT client{};
    GetClientRect(window, &client);
    OLE_XSIZE_HIMETRIC width = 0;
    OLE_YSIZE_HIMETRIC height = 0;
    splash_state.picture->get_Width(&width);
    splash_state.picture->get_Height(&height);
    // From the picture's bottom edge with a negative height: right side up.
    splash_state.picture->Render(paint.dc(), client.left, client.top, client.right - client.left,
                                 client.bottom - client.top, 0, height, width, -height, &client);
}

} // namespace

void run_splash(HWND owner, const std::string& picture_file) {
    const WindowClass registration(splash_state.module);
    if (!registration) {
        return;
    }
    const std::string sound_file = picture_file + ".wav";
    const ComApartment com;
    const HeldPicture picture(picture_file);
    if (!picture) {
        return;
    }

    const DWORD ex_style = WS_EX_TOOLWINDOW | (splash_state.settings.fading ? WS_EX_LAYERED : 0);
    HWND window = CreateWindowExA(ex_style, class_name, class_name, 0, 0, 0, 0, 0, owner, nullptr,
                                  splash_state.module, nullptr);
    if (window != nullptr) {
        make_transparent(window);
    }

    const SoundPlayback sound(sound_file);
    splash_state.ticks = start_ticks(splash_state.settings);
    splash_state.ticking = window != nullptr;
    const FadeTimer timer(splash_state.settings.period_ms, window);
    if (!timer && window != nullptr) {
        // Without its timer the splash would never end by itself.
        DestroyWindow(window);
    }

    MSG message;
    while (IsWindow(window) && GetMessageA(&message, window, 0, 0) > 0) {
        DispatchMessageA(&message);
    }
    // Leaving the scope stops the timer, then the sound, then releases the
    // picture and the window class.
}

LRESULT CALLBACK splash_wndproc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
    case WM_CREATE:
        place_centred(window);
        return 0;
    case WM_GETMINMAXINFO:
        allow_picture_size(*reinterpret_cast<MINMAXINFO*>(lparam));
        return 0;
    case WM_PAINT:
        paint_picture(window);
        return 0;
    case WM_CLOSE:
        // The splash cannot be closed this way.
        return 0;
    case WM_TIMER:
    case WM_LBUTTONDOWN:
        splash_state.result = message == WM_LBUTTONDOWN ? 1 : 0;
        DestroyWindow(window);
        break;
    case WM_DESTROY:
        splash_state.ticking = false;
        break;
    default:
        break;
    }
    return DefWindowProcA(window, message, wparam, lparam);
}

} // namespace brightmoth
