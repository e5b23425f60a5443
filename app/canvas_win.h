#pragma once
// A picture drawn once at start: a 32-bit bitmap in a memory DC, with a few
// smooth (anti-aliased) shapes and text in the best interface font at hand.
#include "core/layout.h"
#include "win32/handles_win.h"

#include <cstdint>
#include <string_view>

namespace varnwick::win {

struct Color {
    std::uint8_t r, g, b;
    constexpr COLORREF ref() const { return RGB(r, g, b); }
};

// A shape as a signed distance in pixels from its edge (negative inside).
struct Point {
    double x, y;
};
double circle_distance(Point p, Point centre, double radius);
double rounded_box_distance(Point p, layout::Box box, double radius);
double segment_distance(Point p, Point from, Point to, double half_width);

class Canvas {
public:
    Canvas(int width, int height);
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;
    ~Canvas();

    int width() const { return width_; }
    int height() const { return height_; }
    HDC dc() const { return dc_.get(); }

    void fill(layout::Box box, Color color);
    void fill_vertical_gradient(layout::Box box, Color top, Color bottom);
    // Blends `color` over the box where `distance` (a shape) is below zero,
    // with one pixel of soft edge.
    template <typename Distance> void fill_shape(layout::Box box, Color color, Distance distance) {
        GdiFlush();
        for (int y = box.top; y < box.bottom(); ++y) {
            for (int x = box.left; x < box.right(); ++x) {
                const double d = distance(Point{x + 0.5, y + 0.5});
                blend(x, y, color, d <= -0.5 ? 1.0 : d >= 0.5 ? 0.0 : 0.5 - d);
            }
        }
    }
    // Text in the interface font: `size` is the character height in pixels.
    void text(std::string_view text, layout::Box box, int size, bool bold, Color color,
              UINT format);
    int text_width(std::string_view text, int size, bool bold) const;
    // Copies part of the picture to a window's DC.
    void copy_to(HDC target, int x, int y, int w, int h, int from_x, int from_y) const;

private:
    void blend(int x, int y, Color color, double alpha);

    int width_;
    int height_;
    MemoryDc dc_;
    Bitmap bitmap_;
    HGDIOBJ old_bitmap_ = nullptr;
    std::uint32_t* pixels_ = nullptr;
};

// The face name of the first interface font that this system has.
const char* interface_font_face();
Font make_font(int size, bool bold);

} // namespace varnwick::win
