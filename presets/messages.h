#pragma once
// The problem boxes of the window and of the command line's error path, which
// both front ends show. The end-to-end tests match on the phrases below, so
// they live here once for all. The box of the names too long for the suffix is
// refused_names_message (presets/command_line.h).
#include "core/message_text.h"
#include "custom/folder_lister.h"
#include "ibd/operation_report.h"
#include "presets/command_line.h"

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

namespace varnwick {

// Key phrases every box of its kind contains.
inline constexpr std::string_view phrase_game_may_be_running = "the game may still be running";
inline constexpr std::string_view phrase_left_alone = "were left alone";
inline constexpr std::string_view phrase_entry_limit = "32767";
inline constexpr std::string_view phrase_not_changed = "could not be changed";
inline constexpr std::string_view phrase_show_unticked = "show unticked";
inline constexpr std::string_view phrase_no_ibd_changed = "No IBD file had been changed";
inline constexpr std::string_view phrase_ibds_changed = "had already been changed";
inline constexpr std::string_view phrase_other_run = "Another run of Varnwick";

// Told beside the other advice when the system denied access to a file that
// was to be changed.
inline constexpr std::string_view access_denied_advice =
    "Where the system denied access: a game installed under Program Files can only be changed "
    "by a program started as administrator, or after giving your account write access to the "
    "game's folder.";

// Some failure is the system denying access (FileFailure::access_denied).
bool any_access_denied(const std::vector<FileFailure>& failures);

// What the operation that met the failures did with the IBDs: the reference
// scan only reads them, so a file it could not read keeps every byte and only
// the ticks miss its overrides.
enum class IbdWork { scan, change };

// Whether the advice for a file that could not be handled names the game: not
// where the program has just found that the game does not run.
enum class GameAdvice { may_be_running, checked_not_running };

// IBD files that an operation could not open, read or write, each with the
// system's reason, and what that means for the list or the files.
MessageText file_failures_message(const std::vector<FileFailure>& failures, IbdWork work);

// The registry value was empty or led to a folder without the game's folders.
MessageText game_folder_message(const std::string& game_root,
                                const std::vector<FolderFailure>& unread_folders);

// More custom textures (or IBDs) than the list can hold.
MessageText entry_limit_message();

// Presets.ini has more lines than preset_lines can hold; `lines_in_file`
// counts them all.
MessageText preset_lines_limit_message(std::size_t lines_in_file);

// A fault inside the program itself, caught at a window's boundary.
MessageText internal_error_message(std::string_view what);

// What stopped a command-line run, for the box after its error box: the
// game's folders, the IBD file with the system's reason, or a fault.
std::string catalogue_failure_text(const std::string& game_root,
                                   const std::vector<FolderFailure>& unread_folders,
                                   bool truncated);
std::string ibd_failure_text(const FileFailure& failure,
                             GameAdvice game = GameAdvice::may_be_running);
std::string fault_text(std::string_view what);

// The line a run shows while it waits for another run on the same game to
// end, at most `bound`.
std::string lock_wait_text(std::chrono::milliseconds bound);
// What stopped a run that waited longer than `bound` for another run, which
// holds the lock on `ibd`; the window's box and the command line's cause.
std::string lock_timeout_text(const std::string& ibd, std::chrono::milliseconds bound);
MessageText lock_timeout_message(const std::string& ibd, std::chrono::milliseconds bound);

// That box: what failed, then which IBDs the run had changed before it.
MessageText run_failure_message(const std::string& what_failed,
                                const std::vector<std::string>& changed_ibds);

} // namespace varnwick
