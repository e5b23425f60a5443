#include "tests/e2e/program.h"

#include <windows.h>

#include <cstring>
#include <stdexcept>

namespace varnwick::e2e {

namespace {

std::string exe_path;

struct Search {
    DWORD process;
    const char* class_name;
    std::vector<Window> found;
};

BOOL CALLBACK collect(HWND window, LPARAM context) {
    auto& search = *reinterpret_cast<Search*>(context);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    char name[256] = {};
    GetClassNameA(window, name, sizeof name);
    if (owner == search.process && std::strcmp(name, search.class_name) == 0) {
        search.found.emplace_back(window);
    }
    return TRUE;
}

} // namespace

void set_varnwick_exe(const std::string& path) {
    exe_path = path;
}
const std::string& varnwick_exe() {
    return exe_path;
}

std::string command_line_for(std::string_view argument_text, bool quoted_name,
                             std::string_view blanks) {
    std::string line = quoted_name ? "\"" + exe_path + "\"" : exe_path;
    if (!argument_text.empty()) {
        line += blanks;
        line += argument_text;
    }
    return line;
}

Program::Program(const std::string& command_line, const std::filesystem::path& working_folder) {
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info{};
    std::string writable = command_line; // CreateProcessA may write into it
    const std::string folder = working_folder.string();
    if (!CreateProcessA(exe_path.c_str(), writable.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        folder.c_str(), &startup, &info)) {
        throw std::runtime_error("cannot start " + exe_path + " (error " +
                                 std::to_string(GetLastError()) + ")");
    }
    process_ = info.hProcess;
    thread_ = info.hThread;
    id_ = info.dwProcessId;
}

Program::~Program() {
    if (running()) {
        TerminateProcess(process_, 99);
        WaitForSingleObject(process_, 10000);
    }
    CloseHandle(thread_);
    CloseHandle(process_);
}

Program::Hold::Hold(const Program& program) : thread_(program.thread_) {
    if (SuspendThread(thread_) == static_cast<DWORD>(-1)) {
        throw std::runtime_error("cannot hold the program (error " +
                                 std::to_string(GetLastError()) + ")");
    }
}

Program::Hold::~Hold() {
    ResumeThread(thread_);
}

bool Program::running() const {
    return WaitForSingleObject(process_, 0) == WAIT_TIMEOUT;
}

std::optional<std::uint32_t> Program::wait_for_exit(Millis bound) const {
    if (WaitForSingleObject(process_, static_cast<DWORD>(bound.count())) != WAIT_OBJECT_0) {
        return std::nullopt;
    }
    DWORD code = 0;
    GetExitCodeProcess(process_, &code);
    return code;
}

std::vector<Window> Program::windows_of_class(const char* class_name) const {
    Search search{id_, class_name, {}};
    EnumWindows(collect, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

Window Program::wait_for_window(const char* class_name, Millis bound) const {
    Window found;
    poll_until(
        [&] {
            const auto windows = windows_of_class(class_name);
            if (!windows.empty()) {
                found = windows.front();
            }
            return found || !running();
        },
        bound, 2ms);
    return found;
}

} // namespace varnwick::e2e
