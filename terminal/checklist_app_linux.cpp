/*
 * Turns a key into a step on the list, the filter, the preset box or a message, then paints the
 * whole curses screen anew. What a key means depends on the current mode. Scans and writes go
 * through one function, which runs the controller's operation on this same thread and gathers its
 * failures into a single message. No key is read while it runs; the operation calls back into this
 * object to move the bar and show a wait for the lock. Typed text is kept in UTF-8, while texture
 * names and the applied filter are in code page 1252, so text is converted between the two.
 */
#include "terminal/checklist_app_linux.h"

#include "core/progress.h"
#include "custom/code_page_1252.h"
#include "ibd/texture_index.h"
#include "linux/linux_messages.h"
#include "linux/list_line.h"
#include "linux/run_messages.h"
#include "linux/terminal_host_linux.h"
#include "linux/windows_1252.h"
#include "presets/command_line.h"
#include "presets/command_line_run.h"
#include "presets/messages.h"
#include "presets/preset_run.h"
#include "terminal/text_columns_linux.h"

#include <curses.h>

#include <algorithm>
#include <climits>
#include <cwchar>
#include <exception>
#include <thread>

namespace varnwick::terminal {
namespace {

constexpr int escape = 27;
// The list gets the rows between header and footer: with 24 lines that is 24 - 3 - 2 = 19, screen
// rows 3 to 21, the note on row 22 and the keys on row 23. Drawing and mouse clicks both reckon
// with these two numbers.
constexpr int header_rows = 3; // game, preset file, the list's heading
constexpr int footer_rows = 2; // note, keys
// Told when a look found the files changed by another run: the list shows
// what they hold now.
constexpr std::string_view read_again_note = "Read again (changed elsewhere).";

// A KEY_ value and a character can be the same number, so `code` has to pick which of the two
// meanings is compared.
bool is_enter(int key, bool code) {
    return code ? key == KEY_ENTER : key == '\r' || key == '\n';
}

bool is_backspace(int key, bool code) {
    return code ? key == KEY_BACKSPACE : key == 127 || key == 8;
}

// The last argument of mvaddnwstr counts wide characters, not screen columns, so the text is
// fitted to the columns first. Nothing shows until refresh() is called.
void put(int row, int column, std::string_view text, int columns) {
    const std::wstring fitted = fit_to_columns(text, columns);
    mvaddnwstr(row, column, fitted.c_str(), static_cast<int>(fitted.size()));
}

// Encodes by the current locale, so the result is UTF-8 only under a UTF-8 locale. A character the
// locale cannot express gives an empty string, and appending that changes nothing.
std::string utf8_of(wchar_t c) {
    char bytes[MB_LEN_MAX];
    std::mbstate_t state{};
    const std::size_t length = std::wcrtomb(bytes, c, &state);
    return length == static_cast<std::size_t>(-1) ? std::string() : std::string(bytes, length);
}

// Pops bytes from the end until one is not a UTF-8 continuation byte (binary 10xxxxxx). For "é",
// bytes C3 A9, A9 goes and the loop continues, then C3 goes and ends it. An empty string stays
// empty.
void drop_last_character(std::string& utf8) {
    while (!utf8.empty()) {
        const auto byte = static_cast<unsigned char>(utf8.back());
        utf8.pop_back();
        if ((byte & 0xC0) != 0x80) {
            return; // the first byte of the character
        }
    }
}

// A message's lines, each cut at blanks to `columns` characters at most.
std::vector<std::string> wrapped(const std::string& text, std::size_t columns) {
    // `columns` must be above zero: a cut of 0 could take nothing off the line and the loop would
    // not end. show_message passes at least 20.
    std::vector<std::string> lines;
    std::size_t start = 0;
    const std::string plain = linux_cli::terminal_text(text);
    // The comparison includes the end of the text, so an empty text still gives one empty line,
    // and so does a line break at the very end.
    while (start <= plain.size()) {
        std::size_t end = plain.find('\n', start);
        std::string line = plain.substr(start, end == std::string::npos ? end : end - start);
        while (line.size() > columns) {
            // A blank just at `columns` counts too, since the line before it then fills the width
            // exactly. With 10 columns "one two three" is cut at 7 into "one two" and "three"; the
            // blank itself is dropped. Without a blank, or with only a leading one, the line is
            // cut hard at the width, so that each round takes something off.
            std::size_t cut = line.rfind(' ', columns);
            if (cut == std::string::npos || cut == 0) {
                cut = columns;
            }
            lines.push_back(line.substr(0, cut));
            line.erase(0, line[cut] == ' ' ? cut + 1 : cut);
        }
        lines.push_back(line);
        if (end == std::string::npos) {
            break;
        }
        start = end + 1;
    }
    return lines;
}

std::string names_written_note(const OperationReport& report) {
    std::size_t names = 0;
    for (const std::size_t n : report.names_written_in) {
        names += n;
    }
    return linux_cli::with_thousands(names) + (names == 1 ? " name field" : " name fields") +
           " in " + linux_cli::with_thousands(report.changed_ibds.size()) +
           (report.changed_ibds.size() == 1 ? " IBD file" : " IBD files");
}

} // namespace

// `setup` and `state` are kept by reference and must outlive the app. The controller is handed the
// lock and the stamper, which therefore have to stay declared before it in the class, as members
// are built in the order of declaration.
ChecklistApp::ChecklistApp(State& state, const ChecklistSetup& setup)
    : state_(state), setup_(setup),
      controller_(state, *this, *this, lock_, setup.list_ibds, stamper_, setup.unread_folders),
      view_(state.custom_dds, setup.lower) {}

void ChecklistApp::start() {
    operate([this] { return controller_.scan(); }, false);
    // A failure has already put up its message; the summary is for a scan that had nothing to
    // tell.
    if (mode_ != Mode::message) {
        note_ = state_.custom_dds.empty()
                    ? "The game's folders hold no custom texture."
                    : "Read " + linux_cli::with_thousands(state_.ibd_files.size()) + " IBD files.";
    }
    draw();
}

bool ChecklistApp::handle(int key, bool code) {
    if (code && key == KEY_RESIZE) {
        draw();
        return true;
    }
    // On a screen too small to draw, keys other than q and Esc do nothing, so that nobody ticks or
    // writes blindly. The mode stays as it is and shows again once the terminal has grown.
    if (LINES < least_lines || COLS < least_columns) {
        return !(key == 'q' || key == escape) || code;
    }
    switch (mode_) {
    // The key that closes a message is used up by that: q here goes back to the list and does not
    // leave.
    case Mode::message:
        message_lines_.clear();
        mode_ = Mode::list;
        break;
    case Mode::filter:
        handle_filter(key, code);
        break;
    case Mode::presets:
        handle_presets(key, code);
        break;
    case Mode::list:
        if (!handle_list(key, code)) {
            return false;
        }
        break;
    }
    draw();
    return true;
}

bool ChecklistApp::handle_list(int key, bool code) {
    // Characters that are neither commands nor blanks belong to a typed name. Any other key ends
    // the typing, so that a letter after a cursor move starts a new search instead of lengthening
    // the old one.
    const bool letter_key =
        !code && key > ' ' && key != '/' &&
        std::string_view("jkpqr").find(static_cast<char>(key)) == std::string_view::npos;
    if (!letter_key) {
        view_.end_typing();
    }
    if (code) {
        switch (key) {
        case KEY_UP:
            view_.move_by(-1);
            break;
        case KEY_DOWN:
            view_.move_by(1);
            break;
        case KEY_PPAGE:
            view_.page_up();
            break;
        case KEY_NPAGE:
            view_.page_down();
            break;
        case KEY_HOME:
            view_.home();
            break;
        case KEY_END:
            view_.end();
            break;
        case KEY_ENTER:
            tick_current();
            break;
        case KEY_MOUSE: {
            MEVENT event{};
            // getmouse takes the event off curses' queue; it fails when there is none to take, and
            // then there is no position to click at.
            if (getmouse(&event) == OK) {
                click(event.y, event.x);
            }
            break;
        }
        default:
            break;
        }
        return true;
    }
    // Reached by characters only: cursor keys return above and leave the last note standing.
    note_.clear();
    switch (key) {
    case 'q':
    case escape:
        return false;
    case 'k':
        view_.move_by(-1);
        return true;
    case 'j':
        view_.move_by(1);
        return true;
    case ' ':
    case '\r':
    case '\n':
        tick_current();
        return true;
    case '/':
        mode_ = Mode::filter;
        // The filter in force is brought back for editing, converted to UTF-8 because the editing
        // works on UTF-8 characters.
        filter_typed_ = code_page_1252_to_utf8(view_.filter());
        return true;
    case 'p':
        if (state_.preset_names.empty()) {
            note_ = "No presets: " + setup_.preset_line;
        } else {
            mode_ = Mode::presets;
            // The cursor is remembered from the last time the box was open, but the preset list
            // may have become shorter since. The test for an empty list comes first, as size() - 1
            // would wrap round at zero.
            preset_cursor_ = std::min(preset_cursor_, state_.preset_names.size() - 1);
        }
        return true;
    case 'r':
        look_again();
        return true;
    default:
        break;
    }
    // Any other letter jumps, as typing in the window's list does; in the
    // code page of the names, so that "é" finds "étoile.dds".
    const std::string letter = linux_cli::argument_text_in_1252(utf8_of(static_cast<wchar_t>(key)));
    // Only a single byte above the blank goes to the search. It is compared unsigned because "é"
    // is E9 in code page 1252, which is negative where char is signed.
    if (letter.size() == 1 && static_cast<unsigned char>(letter[0]) > ' ' &&
        !view_.type(letter[0], ChecklistView::Clock::now())) {
        note_ = "No texture begins with what was typed.";
    }
    return true;
}

void ChecklistApp::handle_filter(int key, bool code) {
    // Enter has nothing to apply, since each edit below has already filtered the list. Esc empties
    // the text and goes on to set_filter, which brings the whole list back.
    if (is_enter(key, code)) {
        mode_ = Mode::list;
        return;
    }
    if (!code && key == escape) {
        filter_typed_.clear();
        mode_ = Mode::list;
    } else if (is_backspace(key, code)) {
        drop_last_character(filter_typed_);
    } else if (!code && key >= ' ') {
        filter_typed_ += utf8_of(static_cast<wchar_t>(key));
    } else {
        return;
    }
    view_.set_filter(linux_cli::argument_text_in_1252(filter_typed_));
}

void ChecklistApp::handle_presets(int key, bool code) {
    const std::size_t count = state_.preset_names.size();
    if ((code && key == KEY_UP) || (!code && key == 'k')) {
        preset_cursor_ = preset_cursor_ > 0 ? preset_cursor_ - 1 : 0;
    } else if ((code && key == KEY_DOWN) || (!code && key == 'j')) {
        // `count` is not zero here: handle_list opens this mode only when there are presets.
        preset_cursor_ = std::min(preset_cursor_ + 1, count - 1);
    } else if (is_enter(key, code) || (!code && key == 'a')) {
        // The mode goes back to the list before the preset runs. Set afterwards, it would wipe out
        // the message mode that operate() may have entered, and the failure would not be seen.
        mode_ = Mode::list;
        choose_preset(apply_preset);
    } else if (!code && key == 'd') {
        mode_ = Mode::list;
        choose_preset(remove_preset);
    } else if (!code && (key == escape || key == 'q' || key == 'p')) {
        mode_ = Mode::list;
    }
}

void ChecklistApp::click(int row, int column) {
    const int list_rows = LINES - header_rows - footer_rows;
    // Rows above the list must be turned away before the subtraction below, where a negative
    // number would become a huge unsigned one. A click on an entry's row moves the cursor there;
    // only one on the box ticks as well.
    if (row < header_rows || row >= header_rows + list_rows) {
        return;
    }
    if (view_.point_at_row(static_cast<std::size_t>(row - header_rows)) && column >= 2 &&
        column <= 4) {
        tick_current(); // the box: "[x]" after the mark's two columns
    }
}

void ChecklistApp::tick_current() {
    const auto entry = view_.current();
    if (!entry) {
        return;
    }
    // Flipped from what the files hold at this moment, as a click in the
    // window flips it: the box shows the flip at once, and a look that finds
    // the files changed reads the ticks anew before the flip.
    ahead_ = std::pair{*entry, !state_.custom_dds[*entry].ticked};
    const std::string name = code_page_1252_to_utf8(state_.custom_dds[*entry].name);
    ChecklistOutcome done;
    // operate() also returns true when the operation ran but could not do its work, so the
    // captured outcome is looked at too. In those cases the message box has told the reason and
    // the note stays empty.
    if (!operate([&] { return done = controller_.toggle(*entry); }, true) || !done.lock_taken ||
        !done.unread_folders.empty()) {
        return;
    }
    // Read from the state after the run, not from `ahead_`, so that the note tells what is held
    // now.
    const bool now = state_.custom_dds[*entry].ticked;
    if (done.report.files_changed) {
        note_ = name + (now ? " turned on: " : " turned off: ") + names_written_note(done.report);
    } else if (done.report.ok()) {
        note_ = name + (now ? " is on" : " is off") + ": nothing to write.";
    }
    if (done.rescanned) {
        note_ = std::string(read_again_note) + " " + note_;
    }
}

void ChecklistApp::choose_preset(std::int16_t disablE_bit) {
    // A copy, so that the name stays valid whatever the run does to the list of presets.
    const std::string name = state_.preset_names.at(preset_cursor_);
    // Asked before the run, while the state is still the one the removal starts from. For a
    // removal that stops early the note leaves out the count of names written.
    const bool synced = disablE_bit == apply_preset || !removal_stops_early(state_, name);
    ChecklistOutcome done;
    if (!operate([&] { return done = controller_.run_preset(name, disablE_bit); }, true) ||
        !done.lock_taken || !done.unread_folders.empty()) {
        return;
    }
    note_ = linux_cli::preset_done_line({name, disablE_bit == remove_preset, synced, done.report},
                                        false);
    if (synced) {
        note_ += done.report.files_changed ? " " + names_written_note(done.report) + "."
                                           : std::string(" Nothing needed a change.");
    }
}

void ChecklistApp::look_again() {
    ChecklistOutcome done;
    // Passed as not writing, so why_not_write is not asked and a look is possible when a write
    // would be refused.
    if (!operate([&] { return done = controller_.look(); }, false) || !done.lock_taken ||
        !done.unread_folders.empty()) {
        return;
    }
    note_ =
        done.rescanned ? std::string(read_again_note) : "No IBD file changed since the last look.";
}

bool ChecklistApp::operate(const Operation& operation, bool writes) {
    if (writes && setup_.why_not_write) {
        if (const auto why = setup_.why_not_write()) {
            // `ahead_` has to be cleared before the message draws the screen, or the list behind
            // the box would show a tick that was not made. The same holds in the branch for
            // exceptions.
            ahead_.reset();
            show_message(*why);
            return false;
        }
    }
    busy_ = true;
    // -1 is no real percentage, so even a first report of 0% counts as a change and is drawn.
    percent_ = -1;
    bar_ = 0;
    note_.clear();
    draw();
    ChecklistOutcome outcome;
    try {
        outcome = operation();
    } catch (const std::exception& fault) {
        busy_ = false;
        ahead_.reset();
        show_message(internal_error_message(fault.what()));
        return false;
    }
    busy_ = false;
    ahead_.reset();
    // One message holds all that went wrong: first the lock or the unread folders, then failed
    // files, those of the rescan leading, then refused names, with an empty line between the
    // parts.
    std::vector<FileFailure> failures = outcome.rescan_report.failures;
    failures.insert(failures.end(), outcome.report.failures.begin(), outcome.report.failures.end());
    std::string text;
    if (!outcome.lock_taken) {
        text = lock_timeout_message(outcome.lock_file, outcome.lock_bound).text;
    } else if (!outcome.unread_folders.empty()) {
        text = catalogue_failure_text(state_.game_root, outcome.unread_folders, false);
    }
    if (!failures.empty()) {
        text += (text.empty() ? "" : "\n\n") + linux_cli::file_failures_message(failures).text;
    }
    if (!outcome.report.refused_names.empty()) {
        std::vector<std::string> names;
        for (const auto& name : outcome.report.refused_names) {
            names.push_back(code_page_1252_to_utf8(name));
        }
        text += (text.empty() ? "" : "\n\n") + refused_names_message(names).text;
    }
    if (!text.empty()) {
        show_message({std::string(program_title), text});
    }
    // True says that the operation ran to its end, not that it succeeded; callers check the
    // outcome for that.
    return true;
}

void ChecklistApp::show_message(const MessageText& message) {
    // Lines of COLS - 8 plus the 4 columns draw_box adds make COLS - 4, the widest box it allows:
    // at 80 columns, 72 and 76.
    message_lines_ = wrapped(message.text, static_cast<std::size_t>(std::max(COLS - 8, 20)));
    mode_ = Mode::message;
    draw();
}

void ChecklistApp::set_bar_width(ProgressBar, int width) {
    bar_ = width;
    // Progress may come in finer steps than a percent. If the full width were 300, widths 3 to 5
    // would all give 1% and paint once. Only the note line is redrawn, not the screen.
    const int percent = std::clamp(width * 100 / main_bar_full_width, 0, 100);
    if (percent != percent_) {
        percent_ = percent;
        draw_note_line();
        refresh();
    }
}

void ChecklistApp::set_current_entry(int index) {
    // A negative index leaves the cursor alone, and so does an entry hidden by the filter. The
    // move shows at the next draw.
    if (index >= 0) {
        view_.go_to_entry(static_cast<std::size_t>(index));
    }
}

void ChecklistApp::show_lock_wait(bool waiting, std::chrono::milliseconds bound) {
    note_ = waiting ? lock_wait_text(bound) : "";
    // Drawn at once, because handle() does not draw again until the operation is over.
    draw();
}

void ChecklistApp::pause(std::chrono::milliseconds time) {
    std::this_thread::sleep_for(time);
}

void ChecklistApp::draw() {
    erase();
    if (LINES < least_lines || COLS < least_columns) {
        put(0, 0,
            "The checklist needs a terminal of " + std::to_string(least_columns) + " columns and " +
                std::to_string(least_lines) + " lines; this one has " + std::to_string(COLS) +
                " by " + std::to_string(LINES) + ". q leaves.",
            COLS);
        refresh();
        return;
    }
    put(0, 0, setup_.game_line, COLS);
    put(1, 0, setup_.preset_line, COLS);
    const int list_rows = LINES - header_rows - footer_rows;
    // Must come before the list is drawn: it fits the first visible entry to the present height,
    // which a resize may have changed.
    view_.set_rows(static_cast<std::size_t>(list_rows));
    std::size_t ticked = 0;
    for (const auto& entry : state_.custom_dds) {
        // Counts the whole catalogue, not only the entries the filter shows.
        ticked += entry.ticked ? 1 : 0;
    }
    std::string heading = linux_cli::with_thousands(state_.custom_dds.size()) +
                          " custom textures, " + linux_cli::with_thousands(ticked) + " ticked";
    if (!view_.filter().empty() || mode_ == Mode::filter) {
        heading += "; filter \"" + filter_typed_ +
                   "\": " + linux_cli::with_thousands(view_.shown().size()) + " shown";
    }
    attron(A_BOLD);
    put(2, 0, heading, COLS);
    attroff(A_BOLD);
    draw_list(header_rows, list_rows, COLS);
    draw_note_line();
    std::string keys;
    switch (mode_) {
    case Mode::list:
        keys = "Space tick/untick  / filter  p presets  r read again  q quit  A-Z jump";
        break;
    case Mode::filter:
        keys = "Filter: " + filter_typed_ + "_   Enter keep  Esc clear";
        break;
    case Mode::presets:
        keys = "Enter apply  d remove  Up/Down choose  Esc back";
        break;
    case Mode::message:
        keys = "Any key goes on";
        break;
    }
    attron(A_REVERSE);
    put(LINES - 1, 0, keys, COLS);
    attroff(A_REVERSE);
    // The box is painted after the list, so that it lies on top of it.
    if (mode_ == Mode::presets) {
        std::vector<std::string> names;
        for (const auto& name : state_.preset_names) {
            names.push_back(code_page_1252_to_utf8(name));
        }
        draw_box(names, static_cast<int>(preset_cursor_));
    } else if (mode_ == Mode::message) {
        draw_box(message_lines_, -1);
    }
    refresh();
}

void ChecklistApp::draw_list(int first_row, int rows, int columns) {
    std::string_view ahead_base;
    if (ahead_) {
        ahead_base = base_name(state_.custom_dds[ahead_->first].name);
    }
    const auto& shown = view_.shown();
    if (shown.empty()) {
        put(first_row, 2,
            state_.custom_dds.empty() ? "(no custom textures)" : "(no name holds the filter)",
            columns - 2);
        return;
    }
    for (int row = 0; row < rows; ++row) {
        const std::size_t place = view_.top() + static_cast<std::size_t>(row);
        if (place >= shown.size()) {
            break;
        }
        // A copy, so that the tick shown ahead changes only the picture and not the state the
        // operation works on. It is shown on every visible entry with the same base name.
        CustomTexture entry = state_.custom_dds[shown[place]];
        if (ahead_ && base_name(entry.name) == ahead_base) {
            entry.ticked = ahead_->second;
        }
        // The mark tells the current entry also where no reverse video shows.
        const bool current = place == view_.cursor();
        if (current) {
            attron(A_REVERSE);
        }
        // The mark must stay two columns wide: click() looks for the box in columns 2 to 4.
        put(first_row + row, 0, (current ? "> " : "  ") + linux_cli::list_line(entry), columns);
        if (current) {
            attroff(A_REVERSE);
        }
    }
}

void ChecklistApp::draw_note_line() {
    std::string line = note_;
    if (busy_) {
        line = (note_.empty() ? "" : note_ + "  ") +
               "Working: " + std::to_string(std::max(percent_, 0)) +
               "% (keys wait until it is done)";
    }
    put(LINES - 2, 0, line, COLS);
}

void ChecklistApp::draw_box(const std::vector<std::string>& lines, int chosen) {
    int width = 20;
    for (const auto& line : lines) {
        // The 4 are the two borders and a blank on either side. mbstowcs gives -1 for text it
        // cannot decode, which comes to 3 here, so the minimum of 20 holds.
        width = std::max(width, static_cast<int>(std::mbstowcs(nullptr, line.c_str(), 0)) + 4);
    }
    width = std::min(width, COLS - 4);
    const int list_rows = LINES - header_rows - footer_rows;
    const int height = std::min(static_cast<int>(lines.size()) + 2, list_rows);
    const int top = header_rows + (list_rows - height) / 2;
    const int left = (COLS - width) / 2;
    // A long list of presets scrolls with its cursor.
    const int inside = height - 2;
    // With 30 presets and 17 rows inside, choosing index 20 gives 20 - 17 + 1 = 4: entries 4 to 20
    // show, the chosen one last. A message passes -1, so it starts at its first line and has none
    // highlighted.
    const int first = chosen >= inside ? chosen - inside + 1 : 0;
    // Drawn with the box characters themselves: the screen speaks UTF-8.
    std::string top_line = "\u250C";
    std::string bottom_line = "\u2514";
    for (int k = 0; k < width - 2; ++k) {
        top_line += "\u2500";
        bottom_line += "\u2500";
    }
    put(top, left, top_line + "\u2510", width);
    put(top + height - 1, left, bottom_line + "\u2518", width);
    for (int row = 1; row < height - 1; ++row) {
        const int index = first + row - 1;
        put(top + row, left, "\u2502", 1);
        const bool current = index == chosen;
        if (current) {
            attron(A_REVERSE);
        }
        const std::string text =
            index < static_cast<int>(lines.size()) ? lines[static_cast<std::size_t>(index)] : "";
        put(top + row, left + 1, " " + text, width - 2);
        if (current) {
            attroff(A_REVERSE);
        }
        put(top + row, left + width - 1, "\u2502", 1);
    }
}

} // namespace varnwick::terminal
