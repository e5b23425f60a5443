// How long the plain mode takes to make the window region of a checkerboard
// of key pixels: the region built from groups of runs, and for comparison
// the same region cut one run at a time. Run under Wine:
//   splash_region_bench [SIDE]...   (default 126 200 250: 7,938 to 31,250 runs)
#include "splash/key_runs.h"
#include "splash/run_region_win.h"
#include "win32/handles_win.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

double milliseconds_since(const LARGE_INTEGER& start) {
    LARGE_INTEGER now{};
    LARGE_INTEGER frequency{};
    QueryPerformanceCounter(&now);
    QueryPerformanceFrequency(&frequency);
    return 1000.0 * static_cast<double>(now.QuadPart - start.QuadPart) /
           static_cast<double>(frequency.QuadPart);
}

LARGE_INTEGER now() {
    LARGE_INTEGER at{};
    QueryPerformanceCounter(&at);
    return at;
}

} // namespace

int main(int argc, char** argv) {
    std::vector<int> sides;
    for (int i = 1; i < argc; ++i) {
        sides.push_back(std::atoi(argv[i]));
    }
    if (sides.empty()) {
        sides = {126, 200, 250};
    }
    std::printf("%8s %12s %16s\n", "runs", "grouped ms", "run by run ms");
    for (const int side : sides) {
        // Bottom row first, as the run finder gives them.
        std::vector<brightmoth::KeyRun> runs;
        for (int y = side - 1; y >= 0; --y) {
            for (int x = y % 2; x < side; x += 2) {
                runs.push_back({x, x + 1, y});
            }
        }
        const LARGE_INTEGER grouped_start = now();
        HRGN grouped = brightmoth::region_without_runs(side, side, runs);
        const double grouped_ms = milliseconds_since(grouped_start);

        const LARGE_INTEGER single_start = now();
        HRGN single = CreateRectRgn(0, 0, side, side);
        for (const auto& run : runs) {
            HRGN cut = CreateRectRgn(run.x0, run.y, run.x1, run.y + 1);
            CombineRgn(single, single, cut, RGN_XOR);
            DeleteObject(cut);
        }
        const double single_ms = milliseconds_since(single_start);
        std::printf("%8zu %12.1f %16.1f%s\n", runs.size(), grouped_ms, single_ms,
                    EqualRgn(grouped, single) ? "" : "  (regions differ)");
        DeleteObject(grouped);
        DeleteObject(single);
    }
    return 0;
}
