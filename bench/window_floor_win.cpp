// The least a windowed program that does the program's job takes under Wine,
// to set beside the real program: the program's own window libraries and
// manifest, a hidden progress window and a main window with a list view, and
// the folders listed as the program lists them. Then, as the command line
// does, the 500 ms timer, the progress window shown, every IBD read twice (once
// for the reference scan, once for the preset) and the windows destroyed; or,
// with the argument text "window", the main window shown until it is closed.
// It draws no art, fills no list, sets no tick and writes nothing.
#include "bench/floor_work_win.h"
#include "bench/window_floor.h"
#include "core/layout.h"
#include "presets/command_line.h"
#include "win32/window_class_win.h"

#include <string_view>

namespace {

using namespace varnwick;

constexpr const char* progress_class_name = "VarnwickWindowFloorProgress";
constexpr UINT_PTR command_line_timer = 1;

class FloorWindow {
public:
    FloorWindow(HINSTANCE instance, const State& state) : state_(state) {
        progress_.reset(CreateWindowExA(WS_EX_TOOLWINDOW, progress_class_name, "", WS_POPUP, 0, 0,
                                        300, 120, nullptr, nullptr, instance, nullptr));
        // Kept from its first message on (attach).
        CreateWindowExA(WS_EX_APPWINDOW, bench::window_floor_class_name, "", WS_POPUP, 0, 0,
                        layout::main_width, layout::main_height, nullptr, nullptr, instance, this);
        const layout::Box list = layout::checklist;
        CreateWindowExA(0, WC_LISTVIEWA, "", WS_CHILD | WS_VISIBLE | LVS_REPORT, list.left,
                        list.top, list.width, list.height, window_.get(), nullptr, instance,
                        nullptr);
    }

    void show() {
        exit_code_ = 0;
        ShowWindow(window_.get(), SW_SHOWNORMAL);
        UpdateWindow(window_.get());
    }
    void start_command_line_job() {
        SetTimer(window_.get(), command_line_timer, command_line_interval_ms, nullptr);
    }

    void attach(HWND window) { window_.reset(window); }

    LRESULT handle(UINT message, WPARAM wparam, LPARAM lparam) {
        switch (message) {
        case WM_TIMER:
            KillTimer(window_.get(), command_line_timer);
            ShowWindow(progress_.get(), SW_SHOWNORMAL);
            UpdateWindow(progress_.get());
            exit_code_ = read_twice() ? 0 : 1;
            progress_.reset();
            window_.reset();
            return 0;
        case WM_DESTROY:
            PostQuitMessage(exit_code_);
            return 0;
        default:
            return DefWindowProcA(window_.get(), message, wparam, lparam);
        }
    }

private:
    bool read_twice() const {
        return bench::read_every_ibd(state_) && bench::read_every_ibd(state_);
    }

    const State& state_;
    win::Window progress_;
    win::Window window_;
    int exit_code_ = 1;
};

} // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR argument_text, int) {
    win::register_common_control_classes();
    win::register_window_class(instance, bench::window_floor_class_name,
                               win::window_procedure<FloorWindow>, win::arrow_pointer());
    win::register_window_class(instance, progress_class_name, DefWindowProcA, win::arrow_pointer());
    const State state = bench::listed_install();
    if (state.custom_dds.empty()) {
        return 1;
    }
    FloorWindow floor(instance, state);
    if (std::string_view(argument_text) == bench::window_floor_show_argument) {
        floor.show();
    } else {
        floor.start_command_line_job();
    }
    MSG message{};
    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
        DispatchMessageA(&message);
    }
    return static_cast<int>(message.wParam);
}
