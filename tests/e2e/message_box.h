#pragma once
// The program's message boxes: found among its windows, read and answered.
#include "tests/e2e/polling.h"
#include "tests/e2e/program.h"
#include "tests/e2e/window.h"

#include <optional>
#include <ostream>
#include <string>

namespace varnwick::e2e {

struct BoxSeen {
    std::string title;
    std::string text;
    bool operator==(const BoxSeen&) const = default;
};

std::ostream& operator<<(std::ostream& out, const BoxSeen& box);

// A message box of the program that is on screen, if there is one.
std::optional<Window> visible_message_box(const Program& program);
// The first message box of the program seen on screen within `bound`, if any.
std::optional<Window> wait_for_message_box(const Program& program, Millis bound = 60s);
BoxSeen read_message_box(const Window& box);
// Presses OK, and waits (up to a bound) until the box has gone.
void answer_ok(const Window& box);

} // namespace varnwick::e2e
