#include "tests/e2e/message_box.h"

#include <windows.h>

namespace varnwick::e2e {

namespace {
constexpr int box_text_id = 0xFFFF; // the static control that holds a message box's text
} // namespace

std::ostream& operator<<(std::ostream& out, const BoxSeen& box) {
    return out << "[" << box.title << "] " << box.text;
}

std::optional<Window> visible_message_box(const Program& program) {
    // Windows gives this class to dialog boxes in general, so another visible dialog matches too.
    for (const auto& box : program.windows_of_class("#32770")) {
        if (box.visible()) {
            return box;
        }
    }
    return std::nullopt;
}

std::optional<Window> wait_for_message_box(const Program& program, Millis bound) {
    std::optional<Window> box;
    poll_until([&] { return (box = visible_message_box(program)).has_value(); }, bound, 20ms);
    return box;
}

BoxSeen read_message_box(const Window& box) {
    return {box.text(), box.child(box_text_id).text()};
}

void answer_ok(const Window& box) {
    box.post(WM_COMMAND, IDOK, 0);
    poll_until([&] { return !box.exists(); }, 10s);
}

} // namespace varnwick::e2e
