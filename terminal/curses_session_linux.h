#pragma once
// The terminal taken over for the checklist, and given back: one ncurses
// screen on standard input and output, and the signals that end it.
#include <csignal>

namespace varnwick::terminal {

// Holds the screen from construction to destruction: keys one at a time, no
// echo, the keypad's and the mouse's keys decoded, no cursor. The terminal is
// restored by the destructor, and by leave() ahead of it.
class CursesSession {
public:
    CursesSession();
    ~CursesSession();
    CursesSession(const CursesSession&) = delete;
    CursesSession& operator=(const CursesSession&) = delete;

    // Restores the terminal; nothing after the first call.
    void leave();

    // The signal (SIGINT, SIGTERM or SIGHUP) that asked the program to end
    // since the session began; 0 for none. The handlers only note it: the
    // checklist leaves between operations, never in the middle of a write.
    static int ending_signal();

private:
    bool held_ = false;
    struct sigaction old_int_ {};
    struct sigaction old_term_ {};
    struct sigaction old_hup_ {};
};

} // namespace varnwick::terminal
