/*
 * Reads the splash bitmap's pixels to find the runs of the key colour, and cuts such runs out of
 * the window's shape. Both functions take the picture's size from splash_state, so the runs given
 * to build_key_region must belong to a picture of the size held there.
 */
#include "splash/key_region_win.h"

#include "splash/global_memory_win.h"
#include "splash/run_region_win.h"
#include "splash/splash_state_win.h"

#include <limits>

namespace brightmoth {

std::optional<std::vector<KeyRun>> find_picture_key_runs(std::int32_t key_rgb) {
    const std::int32_t width = splash_state.width;
    const std::int32_t height = splash_state.height;
    // Two positive 32-bit sides times 4 stay below 2^64. A negative side wraps to a large number
    // here, but the test below rejects it before the size is used.
    const std::uint64_t size =
        std::uint64_t{4} * static_cast<std::uint32_t>(width) * static_cast<std::uint32_t>(height);
    if (width <= 0 || height <= 0 || size > std::numeric_limits<std::uint32_t>::max()) {
        return std::nullopt;
    }
    GlobalBuffer pixels(static_cast<std::size_t>(size));
    const varnwick::win::MemoryDc dc(CreateCompatibleDC(nullptr));
    if (!pixels || !dc) {
        return std::nullopt;
    }

    // Rows from the bottom up (positive height), 4 bytes per pixel.
    BITMAPINFO format{};
    format.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    format.bmiHeader.biWidth = width;
    format.bmiHeader.biHeight = height;
    format.bmiHeader.biPlanes = 1;
    format.bmiHeader.biBitCount = 32;
    format.bmiHeader.biCompression = BI_RGB;
    // The bitmap stays out of the device context: GetDIBits wants it unselected.
    if (GetDIBits(dc.get(), splash_state.bitmap, 0, static_cast<UINT>(height), pixels.data(),
                  &format, DIB_RGB_COLORS) == 0) {
        return std::nullopt;
    }
    return find_key_runs(std::span<const std::byte>(pixels.data(), pixels.size()), width, height,
                         key_rgb);
}

void build_key_region(HWND window, std::span<const KeyRun> runs) {
    varnwick::win::Region region(
        region_without_runs(splash_state.width, splash_state.height, runs));
    // On success the window owns the region.
    if (region && SetWindowRgn(window, region.get(), TRUE) != 0) {
        // Without this, the local owner would delete a region the window now uses; when
        // SetWindowRgn fails, it keeps the region and frees it.
        region.release();
    }
}

} // namespace brightmoth
