#include "app/progress_window_win.h"

#include "app/art_win.h"
#include "core/layout.h"
#include "core/message_text.h"

namespace varnwick::win {

void ProgressWindow::register_class(HINSTANCE instance, HICON icon) {
    register_window_class(instance, layout::progress_class_name, window_procedure<ProgressWindow>,
                          arrow_pointer(), icon);
}

// The window itself is made at once, hidden, since it lives from start to
// end; drawing its picture waits until the window is needed.
ProgressWindow::ProgressWindow(HINSTANCE instance, HICON icon) : icon_(icon) {
    const int left = (GetSystemMetrics(SM_CXSCREEN) - layout::progress_width) / 2;
    const int top = (GetSystemMetrics(SM_CYSCREEN) - layout::progress_height) / 2;
    // The window is kept from its first message on (attach).
    CreateWindowExA(WS_EX_TOOLWINDOW, layout::progress_class_name, program_title.data(), WS_POPUP,
                    left, top, layout::progress_width, layout::progress_height, nullptr, nullptr,
                    instance, this);
}

void ProgressWindow::make_picture() {
    if (bar_) {
        return;
    }
    picture_ = std::make_unique<Canvas>(layout::progress_width, layout::progress_height);
    draw_progress_picture(*picture_, icon_, {});
    bar_ = std::make_unique<Bar>(window_.get(), layout::id_progress_bar, layout::progress_bar,
                                 *picture_, Hatch::vertical);
}

int ProgressWindow::bar_width() const {
    // Before the bar is made, its width in the layout stands in.
    return bar_ ? bar_->width() : layout::progress_bar.width;
}

void ProgressWindow::set_bar_width(int width) {
    make_picture();
    bar_->set_width(width);
}

void ProgressWindow::show_line(const std::string& line) {
    make_picture();
    draw_progress_picture(*picture_, icon_, line);
    SetWindowTextA(window_.get(), line.empty() ? program_title.data() : line.c_str());
    RedrawWindow(window_.get(), nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

void ProgressWindow::show() {
    make_picture();
    ShowWindow(window_.get(), SW_SHOWNORMAL);
    // Paints at once instead of waiting for the event loop, which a running operation may hold up.
    UpdateWindow(window_.get());
}

LRESULT ProgressWindow::handle(UINT message, WPARAM wparam, LPARAM lparam) {
    if (move_.handle(window_.get(), message)) {
        return 0;
    }
    switch (message) {
    case WM_ERASEBKGND:
        return 1;
    case WM_PAINT:
        on_paint();
        return 0;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
        move_.begin(window_.get(), message);
        return 0;
    default:
        return DefWindowProcA(window_.get(), message, wparam, lparam);
    }
}

void ProgressWindow::on_paint() {
    // Opened even with no picture to draw: a WM_PAINT whose area is not validated comes again and
    // again.
    const PaintScope paint(window_.get());
    const RECT& area = paint.area();
    if (!picture_) {
        return; // hidden until the picture is drawn
    }
    picture_->copy_to(paint.dc(), area.left, area.top, area.right - area.left,
                      area.bottom - area.top, area.left, area.top);
}

} // namespace varnwick::win
