#pragma once
// One run of varnwick.exe, started with an exact command line, the way a user
// or a script starts it.
#include "tests/e2e/polling.h"
#include "tests/e2e/window.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace varnwick::e2e {

// The path of varnwick.exe as Windows spells it; main sets it once.
void set_varnwick_exe(const std::string& path);
const std::string& varnwick_exe();

// The program's name (in quotes or not), then `blanks` and the argument text;
// nothing follows the name when the argument text is empty.
std::string command_line_for(std::string_view argument_text, bool quoted_name = true,
                             std::string_view blanks = " ");

class Program {
public:
    // Starts varnwick.exe with exactly `command_line`, in `working_folder`.
    // With `watch_shows`, a hook tells the driver of every window it shows
    // (windows_shown); the hook slows each message the program sends itself,
    // so only the tests that ask about shows set it.
    // Throws std::runtime_error when it cannot be started.
    Program(const std::string& command_line, const std::filesystem::path& working_folder,
            bool watch_shows = false);
    ~Program(); // ends the process if it still runs
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    std::uint32_t id() const { return id_; }
    void* process_handle() const;
    bool running() const;
    // The exit code, or nothing when the process still runs after `bound`.
    std::optional<std::uint32_t> wait_for_exit(Millis bound) const;

    // Keeps the program's user-interface thread from running while it lives:
    // input posted meanwhile waits in the queue, in order, and is handled
    // once the hold ends. Nothing may be sent to the program's windows while
    // it is held (the answer would wait for the hold to end).
    class Hold {
    public:
        explicit Hold(const Program& program);
        ~Hold();
        Hold(const Hold&) = delete;
        Hold& operator=(const Hold&) = delete;

    private:
        void* thread_;
    };
    Hold hold() const { return Hold(*this); }

    // The program's windows that have become visible since it started, in
    // the order they did (a window shown twice is there twice). Told by a
    // hook on the program's thread (show_hook.h), so none is missed. Only for
    // a program started with `watch_shows`; throws std::logic_error else.
    struct Shown {
        Window window; // may be gone by now
        std::string class_name;
    };
    std::vector<Shown> windows_shown() const;
    bool shown_a_window_of_class(const char* class_name) const;
    bool watches_shows() const;

    // The process's top-level windows of one class.
    std::vector<Window> windows_of_class(const char* class_name) const;
    // The first one to appear within `bound`; empty when none did.
    Window wait_for_window(const char* class_name, Millis bound) const;

private:
    // The process's and the hook's handles, each closed once by its owner;
    // defined beside the platform's calls, so that this header needs none.
    struct Handles;
    // Puts the show hook on the program's held thread.
    void watch_windows_shown(std::uint32_t thread_id);

    std::unique_ptr<Handles> handles_;
    std::uint32_t id_ = 0;
    mutable std::vector<Shown> shown_;
};

} // namespace varnwick::e2e
