#pragma once
// The one way the Windows side includes the platform, and owners for the
// handles it makes: each closes its handle once, when it goes out of scope.
// Header-only, so that the plug-in uses them too without linking anything of
// the program.
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <commctrl.h>

#include <utility>

namespace varnwick::win {

// Owns one handle of type H, released by Close. A value-initialised H (null)
// is no handle and needs no release.
template <typename H, auto Close> class Owned {
public:
    Owned() = default;
    explicit Owned(H handle) : handle_(handle) {}
    Owned(const Owned&) = delete;
    Owned& operator=(const Owned&) = delete;
    Owned(Owned&& other) noexcept : handle_(std::exchange(other.handle_, H{})) {}
    Owned& operator=(Owned&& other) noexcept {
        if (this != &other) {
            reset(std::exchange(other.handle_, H{}));
        }
        return *this;
    }
    ~Owned() { reset(); }

    H get() const { return handle_; }
    explicit operator bool() const { return handle_ != H{}; }
    void reset(H handle = H{}) {
        if (handle_ != H{}) {
            Close(handle_);
        }
        handle_ = handle;
    }
    // Gives the handle away, for a call that takes it over on success.
    H release() { return std::exchange(handle_, H{}); }

private:
    H handle_{};
};

inline void delete_gdi_object(HGDIOBJ object) {
    DeleteObject(object);
}
inline void delete_dc(HDC dc) {
    DeleteDC(dc);
}
inline void close_find(HANDLE find) {
    FindClose(find);
}
inline void destroy_window(HWND window) {
    DestroyWindow(window);
}
inline void close_handle(HANDLE handle) {
    CloseHandle(handle);
}

using Font = Owned<HFONT, delete_gdi_object>;
using Brush = Owned<HBRUSH, delete_gdi_object>;
using Pen = Owned<HPEN, delete_gdi_object>;
using Bitmap = Owned<HBITMAP, delete_gdi_object>;
using Region = Owned<HRGN, delete_gdi_object>;
using MemoryDc = Owned<HDC, delete_dc>;
using FindHandle = Owned<HANDLE, close_find>;
using Window = Owned<HWND, destroy_window>;
// A process, a thread or another kernel object.
using KernelHandle = Owned<HANDLE, close_handle>;

// Selects an object into a DC for one scope and puts the old one back.
class Selected {
public:
    Selected(HDC dc, HGDIOBJ object) : dc_(dc), old_(SelectObject(dc, object)) {}
    Selected(const Selected&) = delete;
    Selected& operator=(const Selected&) = delete;
    ~Selected() { SelectObject(dc_, old_); }

private:
    HDC dc_;
    HGDIOBJ old_;
};

// A window's DC from GetDC, released at the end of the scope.
class WindowDc {
public:
    explicit WindowDc(HWND window) : window_(window), dc_(GetDC(window)) {}
    WindowDc(const WindowDc&) = delete;
    WindowDc& operator=(const WindowDc&) = delete;
    ~WindowDc() { ReleaseDC(window_, dc_); }
    HDC get() const { return dc_; }

private:
    HWND window_;
    HDC dc_;
};

// BeginPaint / EndPaint for one WM_PAINT.
class PaintScope {
public:
    explicit PaintScope(HWND window) : window_(window) { BeginPaint(window, &paint_); }
    PaintScope(const PaintScope&) = delete;
    PaintScope& operator=(const PaintScope&) = delete;
    ~PaintScope() { EndPaint(window_, &paint_); }
    HDC dc() const { return paint_.hdc; }
    const RECT& area() const { return paint_.rcPaint; }

private:
    HWND window_;
    PAINTSTRUCT paint_{};
};

} // namespace varnwick::win
