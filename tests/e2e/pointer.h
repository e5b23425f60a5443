#pragma once
// Real pointer input, given through the X server that Wine draws on, the way
// a user's mouse gives it (xdotool), and the mouse capture of the program's
// thread as the system sees it. Positions are in screen coordinates.
#include "tests/e2e/window.h"

namespace varnwick::e2e {

enum class Button { left = 1, middle = 2, right = 3 };

struct Point {
    int x, y;
    Point operator+(Point offset) const { return {x + offset.x, y + offset.y}; }
    bool operator==(const Point&) const = default;
};

// Moves the pointer to `from`, presses `button`, moves to `to`, releases the
// button there and moves on to `then`. Returns once the X server has taken
// all of it; the program handles it when its thread gets to it. Throws
// std::runtime_error when the input could not be given.
void drag(Button button, Point from, Point to, Point then);
void move_pointer(Point to);

// The window that holds the mouse capture in the thread that owns `window`;
// empty when none does.
Window capture_holder(const Window& window);

} // namespace varnwick::e2e
