// A stand-in for the installer: loads the plug-in from the path it is given,
// builds a stack of GlobalAlloc entries, calls `show`, and reports the result,
// the state of the stack and what became of the splash window, one
// "name=value" line each.
//
// splash_host DLL STRING_SIZE [--below N] [--click MS] [--close MS] [--probe X,Y]...
//             [--entries-from FILE] [--no-stack] ENTRY...
//   ENTRY...     the stack's texts from the top down (display time, fade-in,
//                fade-out, key colour, picture file name), cut to STRING_SIZE - 1
//   --entries-from FILE  such texts, one per line where the option stands:
//                for texts too long for a command line
//   --no-stack   hand `show` no stack at all (a null top-of-stack address)
//   --below N    N more entries under them that `show` must leave alone
//   --click MS   MS after the splash appears, press the left button on it
//   --close MS   MS after the splash appears, ask it to close
//   --probe X,Y  report whether the window's region holds this window point
// Gives up after 20 s with exit code 3.
#include "win32/handles_win.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

using ShowFunction = void(__cdecl*)(HWND, int, char*, void*);

constexpr DWORD give_up_ms = 20000;

struct Options {
    std::string dll;
    int string_size = 0;
    int below = 0;
    long click_ms = -1;
    long close_ms = -1;
    bool no_stack = false;
    std::vector<POINT> probes;
    std::vector<std::string> entries;
};

struct Entry {
    void* next;
    char text[1];
};

// Entries laid out as the installer makes them: the address of
// the one below at offset 0, the text at offset 4, string_size + 8 bytes long.
Entry* make_entry(const std::string& text, int string_size, Entry* next) {
    const std::size_t capacity = static_cast<std::size_t>(std::max(string_size, 1));
    auto* e = static_cast<Entry*>(GlobalAlloc(GPTR, capacity + 8));
    e->next = next;
    std::memcpy(e->text, text.data(), std::min(text.size(), capacity - 1));
    return e;
}

// What the watcher saw of the splash window while `show` ran.
struct Sightings {
    std::atomic<bool> seen{false};
    DWORD seen_at = 0;
    bool layered = false;
    bool tool_window = false;
    bool centred = false;
    int width = 0;
    int height = 0;
    int first_alpha = -1;
    int max_alpha = -1;
    bool faded_out = false;
    DWORD layer_key = 0;
    DWORD layer_flags = 0;
    bool region = false;
    std::vector<bool> probe_inside;
    const char* click = "none";
    const char* alive_after_close = "not-asked";
};

// Every opacity the plug-in gives the splash, in order, recorded as it is
// given: the plug-in looks SetLayeredWindowAttributes up at run time, and the
// host answers that look-up with a recording stand-in. Fades last a few
// hundred milliseconds; a watcher that looks now and then could miss one.
struct LayerCall {
    COLORREF key;
    BYTE alpha;
    DWORD flags;
};
std::mutex layer_calls_lock;
std::vector<LayerCall> layer_calls;

using SetLayered = BOOL(WINAPI*)(HWND, COLORREF, BYTE, DWORD);
SetLayered real_set_layered = nullptr;

BOOL WINAPI recording_set_layered(HWND window, COLORREF key, BYTE alpha, DWORD flags) {
    {
        const std::lock_guard<std::mutex> lock(layer_calls_lock);
        layer_calls.push_back({key, alpha, flags});
    }
    return real_set_layered(window, key, alpha, flags);
}

FARPROC WINAPI answering_get_proc_address(HMODULE module, LPCSTR name) {
    const FARPROC found = GetProcAddress(module, name);
    if (found != nullptr && reinterpret_cast<std::uintptr_t>(name) > 0xFFFF &&
        std::strcmp(name, "SetLayeredWindowAttributes") == 0) {
        real_set_layered = reinterpret_cast<SetLayered>(reinterpret_cast<void (*)()>(found));
        return reinterpret_cast<FARPROC>(reinterpret_cast<void (*)()>(&recording_set_layered));
    }
    return found;
}

// Points the plug-in's import of GetProcAddress at the answering stand-in.
bool answer_look_ups_of(HMODULE dll) {
    auto* base = reinterpret_cast<BYTE*>(dll);
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
    const auto& directory = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    if (directory.VirtualAddress == 0) {
        return false;
    }
    for (auto* import = reinterpret_cast<IMAGE_IMPORT_DESCRIPTOR*>(base + directory.VirtualAddress);
         import->Name != 0; ++import) {
        if (_stricmp(reinterpret_cast<const char*>(base + import->Name), "kernel32.dll") != 0) {
            continue;
        }
        auto* names = reinterpret_cast<IMAGE_THUNK_DATA*>(base + (import->OriginalFirstThunk != 0
                                                                      ? import->OriginalFirstThunk
                                                                      : import->FirstThunk));
        auto* slots = reinterpret_cast<IMAGE_THUNK_DATA*>(base + import->FirstThunk);
        for (; names->u1.AddressOfData != 0; ++names, ++slots) {
            if (IMAGE_SNAP_BY_ORDINAL(names->u1.Ordinal)) {
                continue;
            }
            const auto* by_name =
                reinterpret_cast<const IMAGE_IMPORT_BY_NAME*>(base + names->u1.AddressOfData);
            if (std::strcmp(reinterpret_cast<const char*>(by_name->Name), "GetProcAddress") != 0) {
                continue;
            }
            DWORD was = 0;
            VirtualProtect(&slots->u1.Function, sizeof slots->u1.Function, PAGE_READWRITE, &was);
            slots->u1.Function = reinterpret_cast<std::uintptr_t>(&answering_get_proc_address);
            VirtualProtect(&slots->u1.Function, sizeof slots->u1.Function, was, &was);
            return true;
        }
    }
    return false;
}

bool centred_on_work_area(const RECT& r) {
    RECT area{};
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0);
    const LONG w = r.right - r.left;
    const LONG h = r.bottom - r.top;
    return r.left == area.left + (area.right - area.left - w) / 2 &&
           r.top == area.top + (area.bottom - area.top - h) / 2;
}

// The first show of the splash, noted as it happens: a hook on the host's
// own thread, which runs the splash's window, sees the window become
// visible. A watcher that looks now and then could miss a short display.
Sightings* show_record = nullptr;
DWORD show_record_started = 0;

void note_window(HWND w, Sightings& s) {
    const LONG ex_style = GetWindowLongA(w, GWL_EXSTYLE);
    s.layered = (ex_style & WS_EX_LAYERED) != 0;
    s.tool_window = (ex_style & WS_EX_TOOLWINDOW) != 0;
    RECT r{};
    GetWindowRect(w, &r);
    s.width = r.right - r.left;
    s.height = r.bottom - r.top;
    s.centred = centred_on_work_area(r);
}

LRESULT CALLBACK note_show(int code, WPARAM wparam, LPARAM lparam) {
    if (code == HC_ACTION && show_record != nullptr) {
        const auto& call = *reinterpret_cast<const CWPSTRUCT*>(lparam);
        char class_name[8] = {};
        if (call.message == WM_WINDOWPOSCHANGED &&
            (reinterpret_cast<const WINDOWPOS*>(call.lParam)->flags & SWP_SHOWWINDOW) != 0 &&
            GetClassNameA(call.hwnd, class_name, sizeof class_name) > 0 &&
            std::strcmp(class_name, "_sp") == 0 && !show_record->seen.load()) {
            show_record->seen_at = GetTickCount() - show_record_started;
            note_window(call.hwnd, *show_record);
            show_record->seen.store(true); // the watcher reads the rest after this
        }
    }
    return CallNextHookEx(nullptr, code, wparam, lparam);
}

// A real button press through the system's input queue, at a point where
// the splash is the window on top. Other programs' windows may share the
// display, so the splash is raised first.
const char* click_on(HWND window) {
    RECT r{};
    GetWindowRect(window, &r);
    const POINT point{r.left + (r.right - r.left) * 3 / 4, r.top + (r.bottom - r.top) * 3 / 4};
    for (int attempt = 0; attempt < 50; ++attempt) {
        SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        SetCursorPos(point.x, point.y);
        if (WindowFromPoint(point) == window) {
            INPUT presses[2]{};
            presses[0].type = INPUT_MOUSE;
            presses[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
            presses[1].type = INPUT_MOUSE;
            presses[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
            return SendInput(2, presses, sizeof(INPUT)) == 2 ? "sent" : "failed";
        }
        Sleep(20);
    }
    return "covered";
}

void watch(const Options& opts, const std::atomic<bool>& running, Sightings& s) {
    s.probe_inside.assign(opts.probes.size(), false);
    bool closed = false;
    bool clicked = false;
    while (running.load()) {
        HWND w = FindWindowA("_sp", "_sp");
        if (w != nullptr && IsWindowVisible(w) && s.seen.load()) {
            HRGN region = CreateRectRgn(0, 0, 0, 0);
            if (GetWindowRgn(w, region) != ERROR) {
                s.region = true;
                for (std::size_t i = 0; i < opts.probes.size(); ++i) {
                    s.probe_inside[i] = PtInRegion(region, opts.probes[i].x, opts.probes[i].y);
                }
            }
            DeleteObject(region);
            const DWORD shown_for = GetTickCount() - show_record_started - s.seen_at;
            if (opts.click_ms >= 0 && !clicked && shown_for >= static_cast<DWORD>(opts.click_ms)) {
                clicked = true;
                s.click = click_on(w);
            }
            if (opts.close_ms >= 0 && !closed && shown_for >= static_cast<DWORD>(opts.close_ms)) {
                closed = true;
                // Sent, not posted: once it returns, the splash has handled
                // the request, and is still there or not.
                DWORD_PTR ignored = 0;
                const bool handled =
                    SendMessageTimeoutA(w, WM_CLOSE, 0, 0, SMTO_NORMAL, 10000, &ignored) != 0;
                s.alive_after_close = !handled ? "not-handled" : IsWindow(w) ? "yes" : "no";
            }
        }
        Sleep(5);
    }
}

// What the recorded opacities tell.
void read_layer_calls(Sightings& s) {
    const std::lock_guard<std::mutex> lock(layer_calls_lock);
    for (const auto& call : layer_calls) {
        if (call.flags == 0) {
            continue;
        }
        if (s.first_alpha < 0) {
            s.first_alpha = call.alpha;
        }
        if (s.max_alpha == 255 && call.alpha < 255) {
            s.faded_out = true;
        }
        s.max_alpha = std::max(s.max_alpha, static_cast<int>(call.alpha));
        s.layer_key = call.key;
        s.layer_flags = call.flags;
    }
}

bool parse(int argc, char** argv, Options& opts) {
    if (argc < 3) {
        return false;
    }
    opts.dll = argv[1];
    opts.string_size = std::atoi(argv[2]);
    for (int i = 3; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool has_value = i + 1 < argc;
        if (arg == "--below" && has_value) {
            opts.below = std::atoi(argv[++i]);
        } else if (arg == "--click" && has_value) {
            opts.click_ms = std::atol(argv[++i]);
        } else if (arg == "--close" && has_value) {
            opts.close_ms = std::atol(argv[++i]);
        } else if (arg == "--entries-from" && has_value) {
            std::ifstream file(argv[++i], std::ios::binary);
            if (!file) {
                return false;
            }
            const std::string lines{std::istreambuf_iterator<char>(file),
                                    std::istreambuf_iterator<char>()};
            for (std::size_t at = 0, end = 0; (end = lines.find('\n', at)) != std::string::npos;
                 at = end + 1) {
                opts.entries.push_back(lines.substr(at, end - at));
            }
        } else if (arg == "--no-stack") {
            opts.no_stack = true;
        } else if (arg == "--probe" && has_value) {
            POINT p{};
            if (std::sscanf(argv[++i], "%ld,%ld", &p.x, &p.y) != 2) {
                return false;
            }
            opts.probes.push_back(p);
        } else {
            opts.entries.push_back(arg);
        }
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    Options opts;
    if (!parse(argc, argv, opts)) {
        std::fprintf(stderr, "usage: splash_host DLL STRING_SIZE [options] ENTRY...\n");
        return 2;
    }
    std::thread([] {
        Sleep(give_up_ms);
        std::printf("error=gave up waiting for show\n");
        std::fflush(stdout);
        ExitProcess(3);
    }).detach();

    HMODULE dll = LoadLibraryA(opts.dll.c_str());
    const auto show =
        reinterpret_cast<ShowFunction>(reinterpret_cast<void (*)()>(GetProcAddress(dll, "show")));
    if (show == nullptr) {
        std::printf("error=cannot load show from %s\n", opts.dll.c_str());
        return 2;
    }
    if (!answer_look_ups_of(dll)) {
        std::printf("error=cannot watch the opacity of %s\n", opts.dll.c_str());
        return 2;
    }

    // The installer's own window, the splash's owner.
    HWND installer = CreateWindowExA(0, "STATIC", "splash host", WS_POPUP, 0, 0, 1, 1, nullptr,
                                     nullptr, GetModuleHandleA(nullptr), nullptr);

    Entry* top = nullptr;
    std::vector<Entry*> below;
    std::vector<std::string> below_texts;
    for (int i = opts.below; i >= 1; --i) {
        top = make_entry("below-" + std::to_string(i), opts.string_size, top);
        below.insert(below.begin(), top);
        below_texts.insert(below_texts.begin(), top->text);
    }
    for (auto it = opts.entries.rbegin(); it != opts.entries.rend(); ++it) {
        top = make_entry(*it, opts.string_size, top);
    }

    std::atomic<bool> running{true};
    Sightings seen;
    const DWORD started = GetTickCount();
    show_record = &seen;
    show_record_started = started;
    const HHOOK show_hook =
        SetWindowsHookExA(WH_CALLWNDPROC, note_show, nullptr, GetCurrentThreadId());
    std::thread watcher(watch, std::cref(opts), std::cref(running), std::ref(seen));
    char variables[1024] = {};
    show(installer, opts.string_size, variables, opts.no_stack ? nullptr : &top);
    const DWORD elapsed = GetTickCount() - started;
    running = false;
    watcher.join();
    UnhookWindowsHookEx(show_hook);
    show_record = nullptr;
    read_layer_calls(seen);

    // The stack must now hold the result on top of the untouched entries below.
    int entries_after = 0;
    for (Entry* e = top; e != nullptr; e = static_cast<Entry*>(e->next)) {
        ++entries_after;
    }
    bool below_intact = top != nullptr;
    Entry* walk = top != nullptr ? static_cast<Entry*>(top->next) : nullptr;
    for (std::size_t i = 0; i < below.size() && below_intact; ++i) {
        below_intact = walk == below[i] && below_texts[i] == walk->text;
        walk = walk != nullptr ? static_cast<Entry*>(walk->next) : nullptr;
    }
    below_intact = below_intact && walk == nullptr;

    if (top != nullptr) {
        std::printf("result=%s\n", top->text);
        std::printf("result_entry_size=%lu\n", static_cast<unsigned long>(GlobalSize(top)));
    }
    std::printf("entries_after=%d\n", entries_after);
    std::printf("below=%s\n", below_intact ? "intact" : "changed");
    std::printf("elapsed_ms=%lu\n", static_cast<unsigned long>(elapsed));
    std::printf("window=%s\n", seen.seen ? "seen" : "none");
    if (seen.seen) {
        std::printf("seen_after_ms=%lu\n", static_cast<unsigned long>(seen.seen_at));
        std::printf("layered=%s\n", seen.layered ? "yes" : "no");
        std::printf("tool_window=%s\n", seen.tool_window ? "yes" : "no");
        std::printf("size=%dx%d\n", seen.width, seen.height);
        std::printf("centred=%s\n", seen.centred ? "yes" : "no");
        std::printf("first_alpha=%d\n", seen.first_alpha);
        std::printf("max_alpha=%d\n", seen.max_alpha);
        std::printf("faded_out=%s\n", seen.faded_out ? "yes" : "no");
        std::printf("layer_key=0x%06lX\n", static_cast<unsigned long>(seen.layer_key));
        std::printf("layer_flags=%lu\n", static_cast<unsigned long>(seen.layer_flags));
        std::printf("region=%s\n", seen.region ? "yes" : "none");
        for (std::size_t i = 0; i < opts.probes.size(); ++i) {
            std::printf("probe_%ld_%ld=%s\n", opts.probes[i].x, opts.probes[i].y,
                        seen.probe_inside[i] ? "in" : "out");
        }
        std::printf("click=%s\n", seen.click);
        std::printf("alive_after_close=%s\n", seen.alive_after_close);
    }

    while (top != nullptr) {
        Entry* next = static_cast<Entry*>(top->next);
        GlobalFree(top);
        top = next;
    }
    // A timer tick left running after `show` returned would now call into
    // unloaded code.
    FreeLibrary(dll);
    Sleep(200);
    std::printf("unloaded=yes\n");
    std::fflush(stdout);
    DestroyWindow(installer);
    return 0;
}
