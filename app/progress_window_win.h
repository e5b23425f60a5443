#pragma once
// The progress window of the command-line mode: a borderless strip with its
// picture and a bar of vertical hatch lines. Created hidden and centred.
#include "app/bar_win.h"
#include "app/canvas_win.h"
#include "win32/handles_win.h"
#include "win32/window_class_win.h"
#include "win32/window_move_win.h"

#include <memory>

namespace varnwick::win {

class ProgressWindow {
public:
    static void register_class(HINSTANCE instance, HICON icon);

    ProgressWindow(HINSTANCE instance, HICON icon);
    ProgressWindow(const ProgressWindow&) = delete;
    ProgressWindow& operator=(const ProgressWindow&) = delete;

    HWND window() const { return window_.get(); }
    Bar& bar() { return *bar_; }
    const Bar& bar() const { return *bar_; }
    void show();

private:
    friend LRESULT CALLBACK window_procedure<ProgressWindow>(HWND, UINT, WPARAM, LPARAM);
    void attach(HWND window) { window_.reset(window); }
    LRESULT handle(UINT message, WPARAM wparam, LPARAM lparam);
    void on_paint();

    Canvas picture_;
    WindowMove move_;
    std::unique_ptr<Bar> bar_; // its window goes with window_, which is destroyed first
    Window window_;
};

} // namespace varnwick::win
