#include "tests/e2e/program.h"

#include "tests/e2e/show_hook.h"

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

// The show hook's procedure, from the DLL beside the driver.
HOOKPROC show_hook_procedure(HMODULE& dll) {
    static HMODULE loaded = [] {
        char path[MAX_PATH] = {};
        GetModuleFileNameA(nullptr, path, MAX_PATH);
        std::string folder(path);
        folder.resize(folder.find_last_of("\\/") + 1);
        return LoadLibraryA((folder + show_hook::dll_name).c_str());
    }();
    dll = loaded;
    if (loaded == nullptr) {
        throw std::runtime_error(std::string("cannot load ") + show_hook::dll_name);
    }
    return reinterpret_cast<HOOKPROC>(
        reinterpret_cast<void*>(GetProcAddress(loaded, show_hook::procedure_name)));
}

void register_recorder_class() {
    static const bool registered = [] {
        WNDCLASSA window_class{};
        window_class.lpfnWndProc = DefWindowProcA;
        window_class.hInstance = GetModuleHandleA(nullptr);
        window_class.lpszClassName = show_hook::recorder_class;
        return RegisterClassA(&window_class) != 0;
    }();
    (void)registered;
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

Program::Program(const std::string& command_line, const std::filesystem::path& working_folder,
                 bool watch_shows) {
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info{};
    std::string writable = command_line; // CreateProcessA may write into it
    const std::string folder = working_folder.string();
    // Started held, so that the show hook is in place before it runs.
    if (!CreateProcessA(exe_path.c_str(), writable.data(), nullptr, nullptr, FALSE,
                        CREATE_SUSPENDED, nullptr, folder.c_str(), &startup, &info)) {
        throw std::runtime_error("cannot start " + exe_path + " (error " +
                                 std::to_string(GetLastError()) + ")");
    }
    process_ = info.hProcess;
    thread_ = info.hThread;
    id_ = info.dwProcessId;
    try {
        if (!watch_shows) {
            ResumeThread(thread_);
            return;
        }
        register_recorder_class();
        const std::string title = show_hook::recorder_title_prefix + std::to_string(id_);
        recorder_ = CreateWindowExA(0, show_hook::recorder_class, title.c_str(), WS_POPUP, 0, 0, 0,
                                    0, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
        HMODULE dll = nullptr;
        const HOOKPROC procedure = show_hook_procedure(dll);
        hook_ = SetWindowsHookExA(WH_CALLWNDPROC, procedure, dll, info.dwThreadId);
        if (recorder_ == nullptr || procedure == nullptr || hook_ == nullptr) {
            throw std::runtime_error("cannot watch the program's windows (error " +
                                     std::to_string(GetLastError()) + ")");
        }
    } catch (...) {
        TerminateProcess(process_, 99);
        CloseHandle(thread_);
        CloseHandle(process_);
        if (recorder_ != nullptr) {
            DestroyWindow(static_cast<HWND>(recorder_));
        }
        throw;
    }
    ResumeThread(thread_);
}

Program::~Program() {
    if (running()) {
        TerminateProcess(process_, 99);
        WaitForSingleObject(process_, 10000);
    }
    if (hook_ != nullptr) {
        UnhookWindowsHookEx(static_cast<HHOOK>(hook_));
    }
    if (recorder_ != nullptr) {
        DestroyWindow(static_cast<HWND>(recorder_));
    }
    CloseHandle(thread_);
    CloseHandle(process_);
}

std::vector<Program::Shown> Program::windows_shown() const {
    if (!watches_shows()) {
        throw std::logic_error("the program was started without watching its windows' shows");
    }
    MSG message{};
    const auto recorder = static_cast<HWND>(recorder_);
    while (PeekMessageA(&message, recorder, show_hook::shown_message, show_hook::shown_message,
                        PM_REMOVE)) {
        const auto atom = static_cast<ATOM>(message.lParam);
        char name[256] = {};
        const UINT length = GlobalGetAtomNameA(atom, name, sizeof name);
        GlobalDeleteAtom(atom);
        shown_.push_back(
            {Window(reinterpret_cast<HWND>(message.wParam)), std::string(name, length)});
    }
    return shown_;
}

bool Program::shown_a_window_of_class(const char* class_name) const {
    for (const auto& shown : windows_shown()) {
        if (shown.class_name == class_name) {
            return true;
        }
    }
    return false;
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
