#include "terminal/curses_session_linux.h"

#include <curses.h>

namespace varnwick::terminal {
namespace {

volatile std::sig_atomic_t noted_signal = 0;

extern "C" void note_signal(int number) {
    noted_signal = number;
}

void catch_signal(int number, struct sigaction& old) {
    struct sigaction action {};
    action.sa_handler = note_signal;
    sigemptyset(&action.sa_mask);
    // No SA_RESTART: a key wait ends with the signal, so that it is seen.
    action.sa_flags = 0;
    sigaction(number, &action, &old);
}

} // namespace

CursesSession::CursesSession() {
    noted_signal = 0;
    catch_signal(SIGINT, old_int_);
    catch_signal(SIGTERM, old_term_);
    catch_signal(SIGHUP, old_hup_);
    initscr();
    held_ = true;
    cbreak();
    noecho();
    nonl();
    keypad(stdscr, TRUE);
    curs_set(0);
    // Escape alone leaves; the keys that begin with it arrive together.
    set_escdelay(25);
    mousemask(BUTTON1_PRESSED | BUTTON1_CLICKED, nullptr);
    mouseinterval(0);
    if (has_colors()) {
        start_color();
        use_default_colors();
    }
}

CursesSession::~CursesSession() {
    leave();
}

void CursesSession::leave() {
    if (!held_) {
        return;
    }
    held_ = false;
    endwin();
    sigaction(SIGINT, &old_int_, nullptr);
    sigaction(SIGTERM, &old_term_, nullptr);
    sigaction(SIGHUP, &old_hup_, nullptr);
}

int CursesSession::ending_signal() {
    return noted_signal;
}

} // namespace varnwick::terminal
