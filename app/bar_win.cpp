#include "app/bar_win.h"

#include <algorithm>

namespace varnwick::win {
namespace {

constexpr int rising_spacing = 4;
constexpr int vertical_spacing = 3;

void draw_hatch(HDC dc, Hatch hatch, int width, int height) {
    const Pen pen(CreatePen(PS_SOLID, 1, RGB(255, 255, 255)));
    const Selected selected(dc, pen.get());
    IntersectClipRect(dc, 0, 0, width, height);
    if (hatch == Hatch::vertical) {
        for (int x = 0; x < width; x += vertical_spacing) {
            MoveToEx(dc, x, 0, nullptr);
            LineTo(dc, x, height);
        }
        return;
    }
    // Lines from bottom left to top right; those that start left of the bar
    // are clipped so that the hatch runs on from its left edge.
    for (int x = -height; x < width; x += rising_spacing) {
        MoveToEx(dc, x, height - 1, nullptr);
        LineTo(dc, x + height, -1);
    }
}

} // namespace

void Bar::register_class(HINSTANCE instance) {
    register_window_class(instance, layout::bar_class_name, window_procedure<Bar>, arrow_pointer());
}

Bar::Bar(HWND parent, int id, layout::Box box, const Canvas& picture, Hatch hatch)
    : box_(box), picture_(picture), hatched_(box.width, box.height), width_(box.width) {
    picture_.copy_to(hatched_.dc(), 0, 0, box_.width, box_.height, box_.left, box_.top);
    draw_hatch(hatched_.dc(), hatch, box_.width, box_.height);
    GdiFlush();
    // The window is kept from its first message on (attach).
    CreateWindowExA(0, layout::bar_class_name, "", WS_CHILD | WS_VISIBLE, box.left, box.top,
                    box.width, box.height, parent,
                    reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                    reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(parent, GWLP_HINSTANCE)), this);
}

void Bar::set_width(int width) {
    const int before = width_;
    width_ = std::clamp(width, 0, box_.width);
    // Drawn straight into the window, and only the part that changed: an
    // invalidation and a paint cycle cost round trips to the window server
    // under Wine, once per IBD of an operation.
    if (width_ != before) {
        const WindowDc dc(window_);
        draw(dc.get(), std::min(before, width_), std::max(before, width_));
    }
}

LRESULT Bar::handle(UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
    case layout::bar_get_width:
        return width_;
    case WM_ERASEBKGND:
        return 1;
    case WM_PAINT:
        on_paint();
        return 0;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
        forward_press(message, wparam, lparam);
        return 0;
    default:
        return DefWindowProcA(window_, message, wparam, lparam);
    }
}

void Bar::forward_press(UINT message, WPARAM wparam, LPARAM lparam) const {
    // A press on the bar counts as one on the window's background, which
    // moves the window.
    const HWND parent = GetParent(window_);
    POINT at{static_cast<short>(LOWORD(lparam)), static_cast<short>(HIWORD(lparam))};
    MapWindowPoints(window_, parent, &at, 1);
    SendMessageA(parent, message, wparam, MAKELPARAM(at.x, at.y));
}

void Bar::on_paint() {
    const PaintScope paint(window_);
    draw(paint.dc(), 0, box_.width);
}

void Bar::draw(HDC dc, int from, int to) const {
    const int hatched_to = std::clamp(width_, from, to);
    hatched_.copy_to(dc, from, 0, hatched_to - from, box_.height, from, 0);
    picture_.copy_to(dc, hatched_to, 0, to - hatched_to, box_.height, box_.left + hatched_to,
                     box_.top);
}

} // namespace varnwick::win
