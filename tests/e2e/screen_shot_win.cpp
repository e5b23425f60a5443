/*
 * Copies a rectangle of the screen once, when the object is made, and keeps its pixels in a
 * vector. Both readers use only that vector, so later drawing does not show, and pixels goes
 * through at and so shares its bounds check.
 */
#include "tests/e2e/screen_shot.h"

#include "win32/handles_win.h"

#include <stdexcept>

namespace varnwick::e2e {

ScreenShot::ScreenShot(Rect area)
    : area_(area), pixels_(static_cast<std::size_t>(area.width) * area.height) {
    // A null window stands for the whole screen.
    const win::WindowDc screen(nullptr);
    const win::MemoryDc copy(CreateCompatibleDC(screen.get()));
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = area.width;
    info.bmiHeader.biHeight = -area.height; // top row first
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    const win::Bitmap bitmap(
        CreateDIBSection(copy.get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!bitmap) {
        throw std::runtime_error("no bitmap for a screen shot");
    }
    const win::Selected selected(copy.get(), bitmap.get());
    if (BitBlt(copy.get(), 0, 0, area.width, area.height, screen.get(), area.left, area.top,
               SRCCOPY) == FALSE) {
        throw std::runtime_error("the screen could not be read");
    }
    // GDI may still hold the copy in its batch; it must be done before the bits are read directly.
    GdiFlush();
    const auto* from = static_cast<const std::uint32_t*>(bits);
    for (std::size_t k = 0; k < pixels_.size(); ++k) {
        // Rows of 32-bit pixels have no padding, so one index runs through all. The top byte is
        // not colour and is cleared.
        pixels_[k] = from[k] & 0xFFFFFF;
    }
}

std::uint32_t ScreenShot::at(int x, int y) const {
    if (x < area_.left || y < area_.top || x >= area_.left + area_.width ||
        y >= area_.top + area_.height) {
        throw std::out_of_range("a pixel outside the screen shot");
    }
    // With an area at (100, 50) that is 20 wide, pixel (103, 52) is number 2 * 20 + 3 = 43.
    return pixels_[static_cast<std::size_t>(y - area_.top) * area_.width + (x - area_.left)];
}

std::vector<std::uint32_t> ScreenShot::pixels(Rect part) const {
    std::vector<std::uint32_t> out;
    for (int y = part.top; y < part.top + part.height; ++y) {
        for (int x = part.left; x < part.left + part.width; ++x) {
            out.push_back(at(x, y));
        }
    }
    return out;
}

} // namespace varnwick::e2e
