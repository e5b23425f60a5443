/*
 * Turns a file's index into a bar width by linear interpolation from start to start + span.
 */
#include "core/progress.h"

#include <cmath>

namespace varnwick {

double progress_fraction(int i, int n) {
    if (n <= 1) {
        return 1.0;
    }
    return static_cast<double>(i) / static_cast<double>(n - 1);
}

int progress_width(double start, double span, int i, int n) {
    // lround takes halves away from zero: 313 * 2 / 4 = 156.5 becomes 157.
    return static_cast<int>(std::lround(start + span * progress_fraction(i, n)));
}

} // namespace varnwick
