#pragma once
// A window that does nothing, for runs that look only at the files and ticks.
#include "core/operation_host.h"

namespace varnwick::testing {

class QuietHost final : public OperationHost {
public:
    void forM_working(std::int16_t) override {}
    void yield() override {}
    bool main_window_visible() const override { return true; }
    int bar_width(ProgressBar) const override { return 0; }
    void set_bar_width(ProgressBar, int) override {}
    void set_current_entry(int) override {}
    void redraw_checklist() override {}
};

} // namespace varnwick::testing
