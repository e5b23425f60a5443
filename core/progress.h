#pragma once
// Progress bar widths after file i of n.
namespace varnwick {

inline constexpr int main_bar_full_width = 313;
inline constexpr int progress_window_bar_full_width = 720;

// i / (n - 1); with a single file the bar goes to its end.
double progress_fraction(int i, int n);

// start + span * i / (n - 1), drawn to the nearest whole pixel.
int progress_width(double start, double span, int i, int n);

} // namespace varnwick
