#pragma once
// Progress bar widths after file i of n.
#include "core/layout.h"

namespace varnwick {

inline constexpr int main_bar_full_width = layout::main_bar.width;
inline constexpr int progress_window_bar_full_width = layout::progress_bar.width;

// i / (n - 1); with a single file the bar goes to its end.
double progress_fraction(int i, int n);

// start + span * i / (n - 1), drawn to the nearest whole pixel.
int progress_width(double start, double span, int i, int n);

} // namespace varnwick
