#include "terminal/terminal_checklist_linux.h"

#include "terminal/checklist_app_linux.h"
#include "terminal/curses_session_linux.h"

#include <curses.h>
#include <term.h>

#include <cerrno>
#include <clocale>
#include <cstdlib>
#include <langinfo.h>
#include <string_view>
#include <unistd.h>

namespace varnwick::terminal {
namespace {

// The names are shown in UTF-8, as --list prints them, whatever the locale:
// the player's, else a UTF-8 locale that the system has (a root with none
// shows the letters beyond ASCII as "?").
void speak_utf8() {
    std::setlocale(LC_CTYPE, "");
    for (const char* fallback : {"C.UTF-8", "en_US.UTF-8"}) {
        if (std::string_view(nl_langinfo(CODESET)) == "UTF-8") {
            return;
        }
        std::setlocale(LC_CTYPE, fallback);
    }
}

constexpr int escape = 27;

// An Escape followed at once by more input is a key that the terminal's
// description does not know, not the Escape key: it is passed over whole,
// so that it never leaves the checklist.
bool unknown_key_follows() {
    nodelay(stdscr, TRUE);
    wint_t next = 0;
    bool more = false;
    while (get_wch(&next) != ERR) {
        more = true;
    }
    nodelay(stdscr, FALSE);
    return more;
}

} // namespace

std::string terminal_unfit_reason() {
    if (isatty(STDIN_FILENO) != 1) {
        return "the checklist needs a terminal, and standard input is none";
    }
    if (isatty(STDOUT_FILENO) != 1) {
        return "the checklist needs a terminal, and standard output is none";
    }
    const char* type = std::getenv("TERM");
    if (type == nullptr || *type == '\0') {
        return "the checklist needs a terminal, and TERM does not name one";
    }
    int error = 0;
    if (setupterm(type, STDOUT_FILENO, &error) != OK) {
        return "the terminal type \"" + std::string(type) +
               "\" (TERM) is not known here: no description of it was found in "
               "$TERMINFO, ~/.terminfo, /etc/terminfo, /lib/terminfo or /usr/share/terminfo";
    }
    del_curterm(cur_term);
    return "";
}

int run_checklist(State& state, const ChecklistSetup& setup) {
    speak_utf8();
    CursesSession session;
    ChecklistApp app(state, setup);
    app.start();
    while (CursesSession::ending_signal() == 0) {
        wint_t key = 0;
        const int got = get_wch(&key);
        if (got == ERR) {
            if (errno == EINTR || CursesSession::ending_signal() != 0) {
                continue; // a signal: the loop's test sees it
            }
            // The terminal is gone (its reading end closed).
            return 128 + SIGHUP;
        }
        const bool code = got == KEY_CODE_YES;
        if (!code && key == escape && unknown_key_follows()) {
            continue;
        }
        if (!app.handle(static_cast<int>(key), code)) {
            return 0;
        }
    }
    return 128 + CursesSession::ending_signal();
}

} // namespace varnwick::terminal
