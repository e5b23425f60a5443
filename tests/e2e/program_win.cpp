/*
 * Starts the program under test, follows its windows and ends it. The constructor creates the
 * process suspended, sets the show hook on its first thread when asked to, and only then lets it
 * run. The hook's messages wait in the recorder window's queue until windows_shown moves them into
 * shown_; a queue belongs to the thread that made the window, so the thread that made the Program
 * must also be the one that asks. The exe path is shared by all runs and must be set before the
 * first.
 */
#include "tests/e2e/program.h"

#include "tests/e2e/show_hook.h"
#include "win32/handles_win.h"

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

// Called by EnumWindows for each top-level window, with the Search as context. The process must
// match as well as the class, or windows of another run would count. Returning TRUE keeps the
// enumeration going to its end.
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
    // Loaded at the first call and kept while the driver runs. A failed load is remembered too:
    // later calls throw without trying again.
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

// The static makes this happen once per process, since registering the same class again would
// fail. The result is not looked at here: without the class the recorder window cannot be made,
// and watch_windows_shown throws.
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

void unhook(HHOOK hook) {
    UnhookWindowsHookEx(hook);
}

} // namespace

// Released in the reverse order: the hook first, the process last.
struct Program::Handles {
    win::KernelHandle process;
    win::KernelHandle thread;
    win::Window recorder; // the window that the hook posts to
    win::Owned<HHOOK, unhook> hook;
};

void set_varnwick_exe(const std::string& path) {
    exe_path = path;
}
const std::string& varnwick_exe() {
    return exe_path;
}

std::string command_line_for(std::string_view argument_text, bool quoted_name,
                             std::string_view blanks) {
    // With the path C:\v.exe, the argument text /a and two blanks, the line is "C:\v.exe"  /a.
    std::string line = quoted_name ? "\"" + exe_path + "\"" : exe_path;
    if (!argument_text.empty()) {
        line += blanks;
        line += argument_text;
    }
    return line;
}

Program::Program(const std::string& command_line, const std::filesystem::path& working_folder,
                 bool watch_shows)
    : handles_(std::make_unique<Handles>()) {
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
    // Owned before anything else can throw, so that both handles are closed on every way out.
    handles_->process.reset(info.hProcess);
    handles_->thread.reset(info.hThread);
    id_ = info.dwProcessId;
    if (watch_shows) {
        try {
            watch_windows_shown(info.dwThreadId);
        } catch (...) {
            // The destructor does not run when the constructor throws, so the suspended process
            // would otherwise stay behind.
            TerminateProcess(handles_->process.get(), 99);
            throw;
        }
    }
    ResumeThread(handles_->thread.get());
}

void Program::watch_windows_shown(std::uint32_t thread_id) {
    register_recorder_class();
    const std::string title = show_hook::recorder_title_prefix + std::to_string(id_);
    // An unowned popup that is never shown. It must be a top-level window because the hook looks
    // for it with FindWindowA; for process 40 both sides build the title "shows of process 40".
    handles_->recorder.reset(CreateWindowExA(0, show_hook::recorder_class, title.c_str(), WS_POPUP,
                                             0, 0, 0, 0, nullptr, nullptr,
                                             GetModuleHandleA(nullptr), nullptr));
    HMODULE dll = nullptr;
    const HOOKPROC procedure = show_hook_procedure(dll);
    if (procedure != nullptr) {
        // The thread belongs to another process, so the procedure must lie in a DLL that the
        // system can load there. Without a procedure the hook stays empty and the check below
        // throws.
        handles_->hook.reset(SetWindowsHookExA(WH_CALLWNDPROC, procedure, dll, thread_id));
    }
    if (!handles_->recorder || !handles_->hook) {
        throw std::runtime_error("cannot watch the program's windows (error " +
                                 std::to_string(GetLastError()) + ")");
    }
}

Program::~Program() {
    if (running()) {
        TerminateProcess(handles_->process.get(), 99);
        // TerminateProcess returns before the process is gone. Waiting, for ten seconds at most,
        // gives it time to let go of its files.
        WaitForSingleObject(handles_->process.get(), 10000);
    }
}

void* Program::process_handle() const {
    return handles_->process.get();
}

bool Program::watches_shows() const {
    return static_cast<bool>(handles_->hook);
}

std::vector<Program::Shown> Program::windows_shown() const {
    if (!watches_shows()) {
        throw std::logic_error("the program was started without watching its windows' shows");
    }
    MSG message{};
    const HWND recorder = handles_->recorder.get();
    // Takes only the hook's messages for this recorder. They are added to shown_, so each call
    // returns the whole history and not just what is new.
    while (PeekMessageA(&message, recorder, show_hook::shown_message, show_hook::shown_message,
                        PM_REMOVE)) {
        const auto atom = static_cast<ATOM>(message.lParam);
        char name[256] = {};
        const UINT length = GlobalGetAtomNameA(atom, name, sizeof name);
        // The hook added one reference to the atom for each message; it is given back once the
        // name has been read.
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

Program::Hold::Hold(const Program& program) : thread_(program.handles_->thread.get()) {
    // Suspensions are counted, so holds may overlap and the thread runs again after the last one
    // ends. The handle is borrowed from the Program, which must outlive the hold.
    if (SuspendThread(thread_) == static_cast<DWORD>(-1)) {
        throw std::runtime_error("cannot hold the program (error " +
                                 std::to_string(GetLastError()) + ")");
    }
}

Program::Hold::~Hold() {
    ResumeThread(thread_);
}

bool Program::running() const {
    // A timeout of zero only asks and does not wait.
    return WaitForSingleObject(handles_->process.get(), 0) == WAIT_TIMEOUT;
}

std::optional<std::uint32_t> Program::wait_for_exit(Millis bound) const {
    if (WaitForSingleObject(handles_->process.get(), static_cast<DWORD>(bound.count())) !=
        WAIT_OBJECT_0) {
        return std::nullopt;
    }
    DWORD code = 0;
    GetExitCodeProcess(handles_->process.get(), &code);
    return code;
}

std::vector<Window> Program::windows_of_class(const char* class_name) const {
    Search search{id_, class_name, {}};
    EnumWindows(collect, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

Window Program::wait_for_window(const char* class_name, Millis bound) const {
    Window found;
    // Also stops when the program has ended, so an early exit does not use up the whole bound.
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
