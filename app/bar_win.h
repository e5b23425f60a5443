#pragma once
// The hatched progress bar: a child window that shows its part of the
// parent's picture with white hatch lines over it, up to its current width.
#include "app/canvas_win.h"
#include "core/layout.h"
#include "win32/handles_win.h"
#include "win32/window_class_win.h"

namespace varnwick::win {

static_assert(layout::bar_get_width == WM_USER + 1);

enum class Hatch { rising, vertical };

class Bar {
public:
    // The bar starts at its full width. `picture` is the parent's, which the
    // bar outlives never.
    Bar(HWND parent, int id, layout::Box box, const Canvas& picture, Hatch hatch);
    static void register_class(HINSTANCE instance);

    Bar(const Bar&) = delete;
    Bar& operator=(const Bar&) = delete;

    HWND window() const { return window_; }
    int width() const { return width_; }
    // Clamped to the bar's full width; repainted before this returns.
    void set_width(int width);

private:
    friend LRESULT CALLBACK window_procedure<Bar>(HWND, UINT, WPARAM, LPARAM);
    void attach(HWND window) { window_ = window; }
    LRESULT handle(UINT message, WPARAM wparam, LPARAM lparam);
    void forward_press(UINT message, WPARAM wparam, LPARAM lparam) const;
    void on_paint();
    // The bar's pixels from `from` to `to` as they show at the current width.
    void draw(HDC dc, int from, int to) const;

    layout::Box box_;
    const Canvas& picture_;
    Canvas hatched_; // the bar at its full width, drawn once
    int width_;
    HWND window_ = nullptr; // a child: its parent destroys it
};

} // namespace varnwick::win
