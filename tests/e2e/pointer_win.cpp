/*
 * Drives the real mouse pointer by running xdotool through a Linux shell, and asks Windows which
 * window holds the mouse capture. Each pointer action builds one string of xdotool arguments and
 * does not return until the shell has reported a status. A failed start, a status other than 0 or
 * a minute without a status becomes a std::runtime_error.
 */
#include "tests/e2e/pointer.h"

#include "tests/e2e/polling.h"
#include "win32/handles_win.h"

#include <fstream>
#include <stdexcept>
#include <string>

namespace varnwick::e2e {
namespace {

// Wine starts a Linux program from CreateProcess, but its handle does not
// wait for it: the shell leaves xdotool's exit status in a file, on the
// Linux side and as the Z: drive shows it.
struct StatusFile {
    std::string linux_path;
    std::string windows_path;
};

// The process id keeps drivers apart and the counter keeps calls apart: the second call in process
// 40 gives names ending in 40-2.
StatusFile next_status_file() {
    static int count = 0;
    const std::string name = "varnwick-e2e-pointer-" + std::to_string(GetCurrentProcessId()) + "-" +
                             std::to_string(++count);
    return {"/tmp/" + name, "Z:\\tmp\\" + name};
}

void xdotool(const std::string& arguments) {
    const StatusFile status = next_status_file();
    // A file left by an earlier process with the same id would be taken for this run's status.
    DeleteFileA(status.windows_path.c_str());
    // The rename makes the status appear whole: polling never opens a file still waiting for its
    // digit. The arguments stand inside double quotes, so they must hold none themselves.
    std::string command = "/bin/sh -c \"xdotool " + arguments + "; echo $? >" + status.linux_path +
                          ".part && mv " + status.linux_path + ".part " + status.linux_path + "\"";
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &process)) {
        throw std::runtime_error("cannot start xdotool (error " + std::to_string(GetLastError()) +
                                 ")");
    }
    // Not waited on (see above); owned so that they are closed.
    const win::KernelHandle thread(process.hThread);
    const win::KernelHandle started(process.hProcess);
    std::string code;
    // Reading fails while the file does not exist, which keeps the polling going.
    const bool ended = poll_until(
        [&] {
            std::ifstream file(status.windows_path);
            return static_cast<bool>(file >> code);
        },
        60s, 5ms);
    DeleteFileA(status.windows_path.c_str());
    if (!ended || code != "0") {
        throw std::runtime_error("xdotool " + arguments + " failed" +
                                 (ended ? " with status " + code : std::string(" to end")));
    }
}

std::string move_to(Point at) {
    return "mousemove --sync " + std::to_string(at.x) + " " + std::to_string(at.y);
}

} // namespace

// One xdotool run does the whole drag, so no process start comes between press, move and release.
void drag(Button button, Point from, Point to, Point then) {
    const std::string number = std::to_string(static_cast<int>(button));
    xdotool(move_to(from) + " mousedown " + number + " " + move_to(to) + " mouseup " + number +
            " " + move_to(then));
}

void move_pointer(Point to) {
    xdotool(move_to(to));
}

// The capture is asked of the thread that owns the window. The result is empty when that thread
// cannot be queried.
Window capture_holder(const Window& window) {
    const DWORD thread = GetWindowThreadProcessId(static_cast<HWND>(window.handle()), nullptr);
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    if (thread == 0 || !GetGUIThreadInfo(thread, &info)) {
        return {};
    }
    return Window(info.hwndCapture);
}

} // namespace varnwick::e2e
