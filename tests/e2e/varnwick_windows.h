#pragma once
// The program's window classes, control IDs and messages.
#include "app/layout.h"
#include "tests/e2e/window.h"

namespace varnwick::e2e {

inline constexpr const char* main_window_class = "VarnwickMain";
inline constexpr const char* progress_window_class = "VarnwickProgress";

// The current width of a progress bar, in pixels.
int bar_width(const Window& bar);

// A click on a spot, as the contract says: button down and up inside it.
void click_spot(const Window& spot);

// A drop-down list the user can only pick from, not type into.
bool is_drop_down_list(const Window& selector);
int preset_count(const Window& selector);
std::string preset_text(const Window& selector, int index);
void select_preset(const Window& selector, int index);
int selected_preset(const Window& selector);

} // namespace varnwick::e2e
