/*
 * Builds the texts for operations on the game's files that fail or have to wait: boxes as a
 * MessageText under the program's title, and plain strings for the cause that stopped a run. The
 * functions keep no state and show nothing themselves; they turn failures, paths and time bounds
 * into text for the caller. A command-line failure is told in two steps: one of the plain-text
 * functions words the cause, and run_failure_message puts the IBDs changed so far beneath it. The
 * phrases that tests match on come from the header's constants, and the sentences here are built
 * around them.
 */
#include "presets/messages.h"

#include "catalogue/game_root.h"
#include "core/state.h"
#include "ibd/binary_file.h"

#include <algorithm>
#include <cstddef>

namespace varnwick {
namespace {

constexpr std::string_view line_break = "\r\n";

// One item a line, cut after max_listed_items with a count of the rest.
MessageText titled(std::string text) {
    return {std::string(program_title), std::move(text)};
}

// "60 seconds", rounded up.
std::string seconds_text(std::chrono::milliseconds time) {
    // Adding 999 before the whole-number division rounds up: 1001 ms gives 2000 / 1000 = 2
    // seconds, 1000 ms gives 1999 / 1000 = 1 second, and 0 ms stays 0 seconds. Plain division
    // would show a bound of 500 ms as 0 seconds.
    const auto seconds = (time.count() + 999) / 1000;
    return std::to_string(seconds) + (seconds == 1 ? " second" : " seconds");
}

// What to do about IBDs that could not be handled: close the game where it may
// hold them, and clear a read-only mark that a reason names; a file refused
// for another reason may still carry one.
std::string file_advice(const std::vector<FileFailure>& failures, GameAdvice game) {
    const bool several = failures.size() > 1;
    const auto read_only = [](const FileFailure& f) { return f.reason == read_only_reason; };
    // all_of also holds for an empty list, so the advice makes sense only with at least one
    // failure. A file counts as read-only when its reason equals read_only_reason exactly; one
    // whose reason is worded in another way gets the general advice.
    const bool all_read_only = std::all_of(failures.begin(), failures.end(), read_only);
    std::string text;
    // With checked_not_running this sentence is left out and the advice below starts the text, so
    // each branch there has to open with a capital letter.
    if (game == GameAdvice::may_be_running) {
        text = "If Deus Ex: Invisible War is open, close it: ";
        text += phrase_game_may_be_running;
        text += several ? " and holding these files. " : " and holding the file. ";
    }
    if (all_read_only) {
        text += several ? "Clear their read-only marks" : "Clear its read-only mark";
    } else if (std::any_of(failures.begin(), failures.end(), read_only)) {
        // Reached only when some failures are read-only and some are not, which takes at least two
        // files, so there is no singular form to choose.
        text += "Clear the read-only marks, and check that the others are not read-only";
    } else {
        // The word "also" points back to the advice to close the game, so it may appear only where
        // that sentence came first.
        text += game == GameAdvice::may_be_running ? "Check also that " : "Check that ";
        text += several ? "they are not read-only" : "it is not read-only";
    }
    text += ", then try again.";
    return text;
}

} // namespace

bool any_access_denied(const std::vector<FileFailure>& failures) {
    return std::any_of(failures.begin(), failures.end(),
                       [](const FileFailure& f) { return f.access_denied; });
}

MessageText file_failures_message(const std::vector<FileFailure>& failures, IbdWork work) {
    std::string text = "These IBD files ";
    if (work == IbdWork::scan) {
        text += "could not be read, so the textures overridden only in them ";
        text += phrase_show_unticked;
        text += " (the files themselves are unchanged):";
    } else {
        text += phrase_not_changed;
        text += ", so the textures in them stay as they were:";
    }
    text += line_break;
    text += line_break;
    text += listed_lines(failures, line_break,
                         [](const FileFailure& f) { return f.path + ": " + f.reason; });
    text += line_break;
    text += file_advice(failures, GameAdvice::may_be_running);
    // A scan only reads, so the advice about write access is kept for work that changes files. One
    // denied file among several is enough to add it.
    if (work == IbdWork::change && any_access_denied(failures)) {
        text += line_break;
        text += access_denied_advice;
    }
    return titled(std::move(text));
}

MessageText game_folder_message(const std::string& game_root,
                                const std::vector<FolderFailure>& unread_folders) {
    std::string text = "The game's folder was not found, is incomplete or could not be read in "
                       "full, so some textures or maps may be missing from the list.";
    text += line_break;
    text += line_break;
    text += "The folder is read from the registry: HKEY_LOCAL_MACHINE\\";
    text += game_key_path;
    text += ", value ";
    text += game_root_value;
    text += ".";
    text += line_break;
    text += game_root.empty() ? std::string("That value is missing or empty.")
                              : "It holds \"" + game_root + "\".";
    text += line_break;
    // The heading is written only when there are folders to list; an empty registry value alone
    // would otherwise leave it standing over nothing.
    if (!unread_folders.empty()) {
        text += line_break;
        text += "Folders that could not be read:";
        text += line_break;
        text += listed_lines(unread_folders, line_break,
                             [](const FolderFailure& f) { return f.folder + ": " + f.reason; });
    }
    text += line_break;
    text += "A folder that is there but could not be read may have a path too long to list or "
            "deny access: move the game or give access to it. Otherwise install or repair the "
            "game. Then start this program again.";
    return titled(std::move(text));
}

MessageText entry_limit_message() {
    // The digits come from max_entries, while phrase_entry_limit spells them out as fixed text. If
    // the limit changes, that phrase has to change with it, or this box no longer contains it.
    const std::string limit = std::to_string(max_entries);
    std::string text = "More than " + limit +
                       " custom textures or maps were found, more than "
                       "one list can hold. The list stopped at " +
                       limit + " entries: the files after that are not shown and not handled.";
    return titled(std::move(text));
}

MessageText preset_lines_limit_message(std::size_t lines_in_file) {
    const std::string limit = std::to_string(max_entries);
    // The count is that of the whole file, but import_presetS keeps only the lines up to the
    // limit. The total is therefore preset_lines.size() plus preset_lines_dropped: 32767 kept and
    // 3 dropped make 32770.
    std::string text = "Presets.ini has " + std::to_string(lines_in_file) +
                       " lines, more than the " + limit +
                       " that can be read. The lines after line " + limit +
                       " are left out: a preset that begins after that line is not offered, and "
                       "one that goes on past it is applied only up to it.";
    text += line_break;
    text += line_break;
    text += "Shorten Presets.ini to at most " + limit + " lines, then start this program again.";
    return titled(std::move(text));
}

MessageText internal_error_message(std::string_view what) {
    std::string text = "Varnwick ran into an internal error and stopped this operation: ";
    text += what;
    text += line_break;
    text += line_break;
    text += "Files already handled keep their changes; the list may not show them all.";
    return titled(std::move(text));
}

std::string catalogue_failure_text(const std::string& game_root,
                                   const std::vector<FolderFailure>& unread_folders,
                                   bool truncated) {
    std::string text;
    // A root that is set and has no unread folders adds no folder text, so the result is empty
    // when the list was not truncated either. Only the text of each box is taken; its title would
    // be out of place inside a longer message.
    if (game_root.empty() || !unread_folders.empty()) {
        text = game_folder_message(game_root, unread_folders).text;
    }
    if (truncated) {
        // The blank line is a separator between the two causes, so it is left out when truncation
        // is the only one.
        if (!text.empty()) {
            text += line_break;
            text += line_break;
        }
        text += entry_limit_message().text;
    }
    return text;
}

std::string ibd_failure_text(const FileFailure& failure, GameAdvice game) {
    std::string text = "The run stopped at this IBD file:";
    text += line_break;
    text += "    " + failure.path + ": " + failure.reason;
    text += line_break;
    text += line_break;
    // A list of one selects the singular wording. For a read-only file and a game checked as not
    // running, the advice is just "Clear its read-only mark, then try again."
    text += file_advice({failure}, game);
    if (failure.access_denied) {
        text += line_break;
        text += access_denied_advice;
    }
    return text;
}

std::string fault_text(std::string_view what) {
    std::string text = "Varnwick ran into an internal error: ";
    text += what;
    return text;
}

std::string lock_wait_text(std::chrono::milliseconds bound) {
    // A string_view does not convert to std::string implicitly, so the text is constructed from
    // the phrase directly and the rest is appended.
    std::string text(phrase_other_run);
    text += " is working on this game's files. Waiting for it to end (at most ";
    text += seconds_text(bound);
    text += ")...";
    return text;
}

std::string lock_timeout_text(const std::string& ibd, std::chrono::milliseconds bound) {
    std::string text(phrase_other_run);
    text += " has been working on this game's files for more than " + seconds_text(bound) +
            ", so this run did not touch them. Let that run end, or end it, then try again.";
    text += line_break;
    text += line_break;
    text += "The runs take turns through a lock on this file: " + ibd;
    return text;
}

MessageText lock_timeout_message(const std::string& ibd, std::chrono::milliseconds bound) {
    return titled(lock_timeout_text(ibd, bound));
}

MessageText run_failure_message(const std::string& what_failed,
                                const std::vector<std::string>& changed_ibds) {
    std::string text = what_failed;
    text += line_break;
    text += line_break;
    // An empty list is stated outright, so that the reader learns that the IBDs are as they were
    // and need not infer it from a missing list.
    if (changed_ibds.empty()) {
        text += phrase_no_ibd_changed;
        text += " before this failure.";
    } else {
        text += "These IBD files ";
        text += phrase_ibds_changed;
        text += " before this failure and keep their changes:";
        text += line_break;
        text +=
            listed_lines(changed_ibds, line_break, [](const std::string& path) { return path; });
    }
    return titled(std::move(text));
}

} // namespace varnwick
