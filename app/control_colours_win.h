#pragma once
// The colours that the controls share with the art drawn behind them, so that
// the list's and the selector's fields match the wells of the picture and
// their current entries its accent.
#include "app/canvas_win.h"

namespace varnwick::win::control_colours {

inline constexpr Color field{27, 30, 37};
inline constexpr Color current{46, 112, 130}; // the current entry, the chosen preset
inline constexpr Color text{222, 226, 233};

} // namespace varnwick::win::control_colours
