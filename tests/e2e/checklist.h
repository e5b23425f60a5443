#pragma once
// The main window's checklist (a list view with a check box per entry), read
// and ticked from outside the way a user ticks: a click on an entry's check
// box, or moving to the entry with the arrow keys and pressing space.
#include "tests/e2e/program.h"
#include "tests/e2e/window.h"

#include <string>
#include <vector>

namespace varnwick::e2e {

enum class TickWay { click_on_box, arrow_keys_and_space };

class Checklist {
public:
    Checklist(const Program& program, Window list) : program_(program), list_(list) {}

    const Window& window() const { return list_; }
    bool enabled() const { return list_.enabled(); }
    int count() const;
    bool ticked(int entry) const;
    std::vector<bool> ticks() const;
    std::string text(int entry) const;
    std::vector<std::string> texts() const;
    // The entry that has the focus (the current one); -1 when none has.
    int current() const;

    // Returns once the list view has been given the input; the tick changes
    // when the program's thread handles it.
    void tick_like_a_user(int entry, TickWay way) const;
    void click_check_box(int entry) const;
    // A click on the entry's name, beside its check box.
    void click_name(int entry) const;

    // Where an entry's check box is, asked of the list view; and a click
    // there that sends nothing, so that it can be posted while the program is
    // held (Program::Hold).
    struct Point {
        int x, y;
    };
    Point check_box_point(int entry) const;
    // Where the entry is on the screen: the part in front of its name, where
    // its box is, and its name's bar.
    struct Places {
        Rect box_side;
        Rect name_bar;
    };
    Places places_on_screen(int entry) const;
    void click_at(Point at) const { list_.post_click(at.x, at.y); }

private:
    const Program& program_;
    Window list_;
};

} // namespace varnwick::e2e
