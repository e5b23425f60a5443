// The program's entry: common controls, window classes, the main window and
// its event loop. A command-line run ends the program with its own exit
// code; the event loop ends with 0.
#include "app/argument_text.h"
#include "app/bar_win.h"
#include "app/main_window_win.h"
#include "app/progress_window_win.h"
#include "app/resources.h"
#include "app/spot_win.h"
#include "presets/messages.h"
#include "win32/handles_win.h"

#include <exception>
#include <string>
#include <string_view>

namespace {

HICON program_icon(HINSTANCE instance, int size) {
    return static_cast<HICON>(LoadImageA(instance, MAKEINTRESOURCEA(varnwick_icon_id), IMAGE_ICON,
                                         size, size, LR_SHARED));
}

int run(HINSTANCE instance, int show) {
    using namespace varnwick::win;
    register_common_control_classes();

    const HICON icon = program_icon(instance, GetSystemMetrics(SM_CXICON));
    const HICON small_icon = program_icon(instance, GetSystemMetrics(SM_CXSMICON));
    MainWindow::register_class(instance, icon, small_icon);
    ProgressWindow::register_class(instance, small_icon);
    Bar::register_class(instance);
    register_spot_class(instance);

    MainWindow main(instance, program_icon(instance, 24),
                    std::string(varnwick::argument_text(GetCommandLineA())));
    if (main.window() == nullptr) {
        return 1;
    }
    if (!main.command_line_mode()) {
        ShowWindow(main.window(), show);
        UpdateWindow(main.window());
    }
    MSG message{};
    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    return static_cast<int>(message.wParam);
}

void show_fault(std::string_view what) {
    MessageBoxA(nullptr, varnwick::internal_error_message(what).text.c_str(),
                varnwick::program_title.data(), MB_OK | MB_ICONSTOP);
}

} // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int show) {
    // The last fault boundary: whatever is thrown ends the program with the
    // internal-error box and exit code 1, never silently.
    try {
        return run(instance, show);
    } catch (const std::exception& fault) {
        show_fault(fault.what());
    } catch (...) {
        show_fault("unknown fault");
    }
    return 1;
}
