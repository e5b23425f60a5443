#pragma once
// A fake window for the operations: records every call in order.
#include "core/operation_host.h"

#include <string>
#include <vector>

namespace varnwick::testing {

class RecordingHost : public OperationHost {
public:
    bool visible = true;
    int main_width = 313;
    int window_width = 720;
    int current_entry = -1;
    int yields = 0;
    // "busy 1", "busy 0", "yield", "main 78", "window 45", "current 0", "redraw"
    // (consecutive yields are kept as one "yield" line so that orders stay readable).
    std::vector<std::string> calls;

    void forM_working(std::int16_t Workbyte) override {
        calls.push_back("busy " + std::to_string(Workbyte != 0 ? 1 : 0));
    }
    void yield() override {
        ++yields;
        if (calls.empty() || calls.back() != "yield") {
            calls.push_back("yield");
        }
    }
    bool main_window_visible() const override { return visible; }
    int bar_width(ProgressBar bar) const override {
        return bar == ProgressBar::main_bar ? main_width : window_width;
    }
    void set_bar_width(ProgressBar bar, int width) override {
        if (bar == ProgressBar::main_bar) {
            main_width = width;
            calls.push_back("main " + std::to_string(width));
        } else {
            window_width = width;
            calls.push_back("window " + std::to_string(width));
        }
    }
    void set_current_entry(int index) override {
        current_entry = index;
        calls.push_back("current " + std::to_string(index));
    }
    void redraw_checklist() override { calls.push_back("redraw"); }

    // The calls other than yields, for checks of the order of widths.
    std::vector<std::string> widths() const {
        std::vector<std::string> out;
        for (const auto& c : calls) {
            if (c.rfind("main ", 0) == 0 || c.rfind("window ", 0) == 0) {
                out.push_back(c);
            }
        }
        return out;
    }
};

} // namespace varnwick::testing
