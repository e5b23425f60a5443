#include "tests/e2e/pointer.h"

#include "tests/e2e/polling.h"
#include "win32/handles_win.h"

#include <fstream>
#include <stdexcept>
#include <string>
#include <string_view>

namespace varnwick::e2e {
namespace {

// Wine starts a Linux program from CreateProcess, but its handle does not
// wait for it: the shell leaves xdotool's exit status in a file, on the
// Linux side and as the Z: drive shows it.
struct StatusFile {
    std::string linux_path;
    std::string windows_path;
};

constexpr std::string_view windows_tmp = "Z:\\tmp\\";

// The system reserves the name as an empty file, which the shell replaces
// once xdotool has ended. A process id would not do: each prefix numbers its
// processes from the same start, and the suites that run side by side in
// prefixes of their own (and the runs of other checkouts) share /tmp.
StatusFile reserve_status_file() {
    char path[MAX_PATH]{};
    if (GetTempFileNameA(std::string(windows_tmp).c_str(), "vwp", 0, path) == 0) {
        throw std::runtime_error("cannot reserve a status file for xdotool (error " +
                                 std::to_string(GetLastError()) + ")");
    }
    const std::string windows_path = path;
    return {"/tmp/" + windows_path.substr(windows_tmp.size()), windows_path};
}

void xdotool(const std::string& arguments) {
    const StatusFile status = reserve_status_file();
    std::string command = "/bin/sh -c \"xdotool " + arguments + "; echo $? >" + status.linux_path +
                          ".part && mv " + status.linux_path + ".part " + status.linux_path + "\"";
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &process)) {
        const DWORD error = GetLastError();
        DeleteFileA(status.windows_path.c_str());
        throw std::runtime_error("cannot start xdotool (error " + std::to_string(error) + ")");
    }
    // Not waited on (see above); owned so that they are closed.
    const win::KernelHandle thread(process.hThread);
    const win::KernelHandle started(process.hProcess);
    std::string code;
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
