#include "splash/run_region_win.h"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

namespace brightmoth {

namespace {

using varnwick::win::Region;

// Adding a rectangle to a region costs as much as the region is large, so a
// region made one run at a time costs the square of the runs. Instead small
// groups of runs make regions of their own, which are then joined in pairs:
// every join costs the two sizes, and each run takes part in few joins.
constexpr std::size_t runs_per_group = 64;

struct GroupData {
    RGNDATAHEADER header;
    std::array<RECT, runs_per_group> rects;
};

Region group_region(std::span<const KeyRun> runs) {
    GroupData data{};
    data.header.dwSize = sizeof data.header;
    data.header.iType = RDH_RECTANGLES;
    data.header.nCount = static_cast<DWORD>(runs.size());
    data.header.nRgnSize = static_cast<DWORD>(runs.size() * sizeof(RECT));
    data.header.rcBound = {runs.front().x0, runs.front().y, runs.front().x1, runs.front().y + 1};
    for (std::size_t i = 0; i < runs.size(); ++i) {
        const KeyRun& run = runs[i];
        data.rects[i] = {run.x0, run.y, run.x1, run.y + 1};
        UnionRect(&data.header.rcBound, &data.header.rcBound, &data.rects[i]);
    }
    return Region(ExtCreateRegion(
        nullptr, static_cast<DWORD>(sizeof data.header + runs.size() * sizeof(RECT)),
        reinterpret_cast<const RGNDATA*>(&data)));
}

// The union of all runs; null when a step fails.
Region union_of_runs(std::span<const KeyRun> runs) {
    std::vector<Region> regions;
    for (std::size_t at = 0; at < runs.size(); at += runs_per_group) {
        regions.push_back(
            group_region(runs.subspan(at, std::min(runs_per_group, runs.size() - at))));
        if (!regions.back()) {
            return Region{};
        }
    }
    while (regions.size() > 1) {
        std::vector<Region> joined;
        for (std::size_t i = 0; i + 1 < regions.size(); i += 2) {
            if (CombineRgn(regions[i].get(), regions[i].get(), regions[i + 1].get(), RGN_OR) ==
                ERROR) {
                return Region{};
            }
            joined.push_back(std::move(regions[i]));
        }
        if (regions.size() % 2 != 0) {
            joined.push_back(std::move(regions.back()));
        }
        regions = std::move(joined);
    }
    return std::move(regions.front());
}

} // namespace

HRGN region_without_runs(std::int32_t width, std::int32_t height, std::span<const KeyRun> runs) {
    Region region(CreateRectRgn(0, 0, width, height));
    if (!region || runs.empty()) {
        return region.release();
    }
    const Region cut = union_of_runs(runs);
    if (!cut || CombineRgn(region.get(), region.get(), cut.get(), RGN_DIFF) == ERROR) {
        return nullptr;
    }
    return region.release();
}

} // namespace brightmoth
