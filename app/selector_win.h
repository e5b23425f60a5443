#pragma once
// The preset selector: a drop-down list (the user can only pick), drawn by the
// program in the colours of the picture.
#include "win32/handles_win.h"

#include <string>
#include <vector>

namespace varnwick::win {

HWND create_selector(HWND parent, HFONT font);
void fill_selector(HWND selector, const std::vector<std::string>& names);
// The chosen entry's index, or -1 when none is chosen.
int chosen_entry(HWND selector);

// WM_MEASUREITEM and WM_DRAWITEM for the selector; `names` are its entries.
void measure_selector_item(MEASUREITEMSTRUCT& item);
// WM_CTLCOLOR* for the selector: the background behind its items.
HBRUSH selector_background(HDC dc);
void draw_selector_item(const DRAWITEMSTRUCT& item, const std::vector<std::string>& names);

} // namespace varnwick::win
