#pragma once
// What a long operation needs from the window. The Windows program implements
// it; the tests use a recording fake.
#include <cstdint>

namespace varnwick {

enum class ProgressBar { main_bar, progress_window_bar };

// The two values of forM_working's flag.
inline constexpr std::int16_t busy_on = 1;
inline constexpr std::int16_t busy_off = 0;

class OperationHost {
public:
    virtual ~OperationHost() = default;

    // Busy state: 0 off, anything else on. The last call decides.
    virtual void forM_working(std::int16_t Workbyte) = 0;
    // Lets the event loop handle the events that are waiting. Called once
    // before each IBD and once per table record.
    virtual void yield() = 0;
    virtual bool main_window_visible() const = 0;
    virtual int bar_width(ProgressBar bar) const = 0;
    // Sets the bar's width and repaints it at once.
    virtual void set_bar_width(ProgressBar bar, int width) = 0;
    // The checklist's current entry (the one the tick handler works on).
    virtual void set_current_entry(int index) = 0;
    virtual void redraw_checklist() = 0;
};

} // namespace varnwick
