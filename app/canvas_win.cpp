/*
 * Draws into one block of 32-bit pixels in two ways: fills and shapes write to its memory, while
 * text and copies go through GDI on the DC that holds the same bitmap. GDI may queue its calls, so
 * a fill or shape flushes them before it touches the pixels. Shapes are signed distances, which
 * fill_shape turns into a coverage and blend into a mixed pixel. The font face is chosen once per
 * process, but a font is made for each text drawn or measured.
 */
#include "app/canvas_win.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace varnwick::win {
namespace {

// Red goes into bits 16 to 23, as in a 32-bit DIB and the reverse of COLORREF: {58, 118, 130}
// becomes 0x3A7682.
std::uint32_t pack(Color c) {
    return (std::uint32_t{c.r} << 16) | (std::uint32_t{c.g} << 8) | std::uint32_t{c.b};
}

std::uint8_t channel(std::uint32_t pixel, int shift) {
    return static_cast<std::uint8_t>((pixel >> shift) & 0xFF);
}

// Rounds to the nearest value: 42 to 23 at t = 0.5 is 32.5 and gives 33. t must lie between 0 and
// 1, or the result may not fit the byte.
std::uint8_t mix(std::uint8_t from, std::uint8_t to, double t) {
    return static_cast<std::uint8_t>(std::lround(from + (to - from) * t));
}

int CALLBACK note_found(const LOGFONTA*, const TEXTMETRICA*, DWORD, LPARAM found) {
    *reinterpret_cast<bool*>(found) = true;
    // One hit answers the question, and 0 ends the enumeration.
    return 0;
}

bool font_exists(const char* face) {
    LOGFONTA wanted{};
    wanted.lfCharSet = DEFAULT_CHARSET;
    lstrcpynA(wanted.lfFaceName, face, LF_FACESIZE);
    bool found = false;
    const WindowDc screen(nullptr);
    EnumFontFamiliesExA(screen.get(), &wanted, note_found, reinterpret_cast<LPARAM>(&found), 0);
    return found;
}

} // namespace

double circle_distance(Point p, Point centre, double radius) {
    return std::hypot(p.x - centre.x, p.y - centre.y) - radius;
}

double rounded_box_distance(Point p, layout::Box box, double radius) {
    const double half_w = box.width / 2.0;
    const double half_h = box.height / 2.0;
    // The point is folded into one quarter and measured against the box shrunk by the radius.
    // Outside that core the hypotenuse rounds the corner; inside it the larger, negative value
    // counts. At the centre of a 20 x 20 box with radius 3.5 both are -6.5, so the result is -6.5
    // - 3.5 = -10, the way to the nearest side.
    const double qx = std::abs(p.x - (box.left + half_w)) - (half_w - radius);
    const double qy = std::abs(p.y - (box.top + half_h)) - (half_h - radius);
    const double outside = std::hypot(std::max(qx, 0.0), std::max(qy, 0.0));
    return outside + std::min(std::max(qx, qy), 0.0) - radius;
}

double segment_distance(Point p, Point from, Point to, double half_width) {
    const double dx = to.x - from.x;
    const double dy = to.y - from.y;
    const double length2 = dx * dx + dy * dy;
    // The place of the nearest point along the segment, 0 at `from` and 1 at `to`. The clamp gives
    // the stroke round ends, and a segment without length becomes a dot instead of a division by
    // zero.
    const double t =
        length2 == 0 ? 0
                     : std::clamp(((p.x - from.x) * dx + (p.y - from.y) * dy) / length2, 0.0, 1.0);
    return std::hypot(p.x - (from.x + t * dx), p.y - (from.y + t * dy)) - half_width;
}

Canvas::Canvas(int width, int height) : width_(width), height_(height) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height; // top-down rows
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    dc_.reset(CreateCompatibleDC(nullptr));
    bitmap_.reset(CreateDIBSection(dc_.get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    // Nothing is selected yet at this point, and a throw here skips the destructor, so only the
    // members clean up after themselves.
    if (!dc_ || !bitmap_ || bits == nullptr) {
        throw std::runtime_error("cannot make a picture of " + std::to_string(width) + " x " +
                                 std::to_string(height) + " pixels");
    }
    pixels_ = static_cast<std::uint32_t*>(bits);
    old_bitmap_ = SelectObject(dc_.get(), bitmap_.get());
    // Letters are drawn without a box behind them, so that the picture shows between them.
    SetBkMode(dc_.get(), TRANSPARENT);
}

Canvas::~Canvas() {
    // The bitmap cannot be deleted while the DC holds it.
    SelectObject(dc_.get(), old_bitmap_);
}

void Canvas::fill(layout::Box box, Color color) {
    fill_vertical_gradient(box, color, color);
}

void Canvas::fill_vertical_gradient(layout::Box box, Color top, Color bottom) {
    GdiFlush();
    const int x0 = std::max(box.left, 0);
    const int x1 = std::min(box.right(), width_);
    for (int y = std::max(box.top, 0); y < std::min(box.bottom(), height_); ++y) {
        // Measured from the box's own top, so a box cut off by the canvas keeps its gradient. Of
        // 35 rows the last has t = 34 / 34 and reaches `bottom` exactly; a single row takes `top`.
        const double t = box.height > 1 ? double(y - box.top) / (box.height - 1) : 0.0;
        const std::uint32_t pixel =
            pack({mix(top.r, bottom.r, t), mix(top.g, bottom.g, t), mix(top.b, bottom.b, t)});
        std::fill(pixels_ + y * width_ + x0, pixels_ + y * width_ + x1, pixel);
    }
}

void Canvas::blend(int x, int y, Color color, double alpha) {
    // fill_shape does not clip its box, so pixels beyond the canvas are dropped here.
    if (alpha <= 0 || x < 0 || y < 0 || x >= width_ || y >= height_) {
        return;
    }
    std::uint32_t& pixel = pixels_[y * width_ + x];
    pixel = pack({mix(channel(pixel, 16), color.r, alpha), mix(channel(pixel, 8), color.g, alpha),
                  mix(channel(pixel, 0), color.b, alpha)});
}

void Canvas::text(std::string_view text, layout::Box box, int size, bool bold, Color color,
                  UINT format) {
    const Font font = make_font(size, bold);
    // Declared after the font and so destroyed before it: a font must not be deleted while a DC
    // holds it.
    const Selected selected(dc_.get(), font.get());
    SetTextColor(dc_.get(), color.ref());
    RECT area{box.left, box.top, box.right(), box.bottom()};
    const std::string copy(text);
    // Without DT_NOPREFIX an ampersand would underline the next letter; DT_VCENTER and DT_BOTTOM
    // work only together with DT_SINGLELINE.
    DrawTextA(dc_.get(), copy.c_str(), static_cast<int>(copy.size()), &area,
              format | DT_NOPREFIX | DT_SINGLELINE);
}

int Canvas::text_width(std::string_view text, int size, bool bold) const {
    const Font font = make_font(size, bold);
    const Selected selected(dc_.get(), font.get());
    SIZE extent{};
    GetTextExtentPoint32A(dc_.get(), text.data(), static_cast<int>(text.size()), &extent);
    return extent.cx;
}

void Canvas::copy_to(HDC target, int x, int y, int w, int h, int from_x, int from_y) const {
    BitBlt(target, x, y, w, h, dc_.get(), from_x, from_y, SRCCOPY);
}

const char* interface_font_face() {
    static const char* const face = [] {
        for (const char* candidate : {"Segoe UI", "Tahoma", "DejaVu Sans", "Arial"}) {
            if (font_exists(candidate)) {
                return candidate;
            }
        }
        // Windows maps this name to a font of its own, so it is not looked up first.
        return "MS Shell Dlg";
    }();
    return face;
}

Font make_font(int size, bool bold) {
    LOGFONTA wanted{};
    // A negative height asks for the height of the characters; a positive one would include the
    // leading and give smaller letters.
    wanted.lfHeight = -size;
    wanted.lfWeight = bold ? FW_BOLD : FW_NORMAL;
    wanted.lfCharSet = DEFAULT_CHARSET;
    wanted.lfQuality = CLEARTYPE_QUALITY;
    lstrcpynA(wanted.lfFaceName, interface_font_face(), LF_FACESIZE);
    return Font(CreateFontIndirectA(&wanted));
}

} // namespace varnwick::win
