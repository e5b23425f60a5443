#pragma once
// The progress window of the command-line mode: a borderless strip with its
// picture and a bar of vertical hatch lines. Created hidden and centred; its
// picture and bar are drawn when it is first shown or its bar first changes:
// the window mode never needs them, and under Wine drawing the picture is a
// tenth of the window's start.
#include "app/bar_win.h"
#include "app/canvas_win.h"
#include "win32/handles_win.h"
#include "win32/window_class_win.h"
#include "win32/window_move_win.h"

#include <memory>
#include <string>

namespace varnwick::win {

class ProgressWindow {
public:
    static void register_class(HINSTANCE instance, HICON icon);

    ProgressWindow(HINSTANCE instance, HICON icon);
    ProgressWindow(const ProgressWindow&) = delete;
    ProgressWindow& operator=(const ProgressWindow&) = delete;

    // The bar starts at its full width.
    int bar_width() const;
    void set_bar_width(int width);
    void show();
    // Puts `line` in place of the picture's line asking the user to stand
    // by, and into the window's title, where a test driver reads it; an
    // empty line brings the usual one back.
    void show_line(const std::string& line);

private:
    void make_picture();
    friend LRESULT CALLBACK window_procedure<ProgressWindow>(HWND, UINT, WPARAM, LPARAM);
    void attach(HWND window) { window_.reset(window); }
    LRESULT handle(UINT message, WPARAM wparam, LPARAM lparam);
    void on_paint();

    HICON icon_;
    std::unique_ptr<Canvas> picture_;
    WindowMove move_;
    std::unique_ptr<Bar> bar_; // its window goes with window_, which is destroyed first
    Window window_;
};

} // namespace varnwick::win
