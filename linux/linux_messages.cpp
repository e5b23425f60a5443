/*
 * Builds the texts that the Linux program shows, as MessageText boxes under program_title or as
 * plain strings for single lines and notes. Lists go through listed_lines with a function that
 * words one item, so the boxes differ mainly in that function and in the advice that closes them.
 * Nothing is printed here; the disk is consulted only by proton_prefix_line and real_path_text,
 * the latter also through shown_process and game_running_message.
 */
#include "linux/linux_messages.h"

#include "core/state.h"
#include "presets/messages.h"

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <system_error>

namespace varnwick::linux_cli {

namespace {

// Another user's process shows only its command line.
constexpr const char* unchecked_process_note =
    " (another user's process: its command line names the game, and it could not be checked "
    "further)";

// A folder of the core's, the game's folder followed by a fixed part with
// backslashes: only that part is spelled the Linux way, since a backslash in
// the game's folder itself is a byte of its name.
std::string slashed_below(const std::string& game_folder, std::string folder) {
    // For the game folder "/g/a\b" and the folder "/g/a\b\Content\DX2" this is 6, so the first
    // backslash stays and the rest becomes "/Content/DX2". A folder that does not begin with the
    // game's folder is changed from its first character.
    const std::size_t below = folder.starts_with(game_folder) ? game_folder.size() : 0;
    std::replace(folder.begin() + static_cast<std::ptrdiff_t>(below), folder.end(), '\\', '/');
    return folder;
}

} // namespace

// The access advice comes once, after the whole list, however many of the failures were denied
// access.
MessageText file_failures_message(const std::vector<FileFailure>& failures) {
    return {std::string(program_title),
            "These IBD files could not be read or changed:\n" +
                listed_lines(failures, "\n",
                             // Paths on disk, where a backslash is a byte of a name.
                             [](const FileFailure& f) { return f.path + ": " + f.reason; }) +
                "Check that they are not read-only and that you may write them, then try again." +
                (any_access_denied(failures) ? "\n" + std::string(access_denied_advice) : "")};
}

MessageText game_not_found_message(const GameDiscovery& discovery) {
    const std::string name_it = "Name the game's folder with --game DIR or the environment "
                                "variable VARNWICK_GAME.";
    const std::string named = discovery.named.string() + " (from " + discovery.source + ")";
    // Takes strings and paths alike, since each line is turned into a path first; string() gives
    // the text without the quotes that streaming a path would add.
    const auto as_is = [](const auto& line) { return std::filesystem::path(line).string(); };
    std::string text;
    switch (discovery.problem) {
    case DiscoveryProblem::named_folder_missing:
        text = "The folder " + named + " does not exist.\n" + name_it;
        break;
    case DiscoveryProblem::named_folder_not_the_game:
        // The middle line appears only when game_above is set, which spares the player the search
        // after naming a folder inside the game's.
        text = "The folder " + named +
               " is not the game's folder: it holds no Content/DX2/Maps.\n" +
               (discovery.game_above.empty()
                    ? ""
                    : "The game's folder is " + discovery.game_above.string() + ", above it.\n") +
               name_it;
        break;
    case DiscoveryProblem::several_libraries:
        text = "The game is installed in more than one Steam library:\n" +
               listed_lines(discovery.candidates, "\n", as_is) + "libraryfolders.vdf lists app " +
               steam_app_id + " with none of them, or with more than one.\n" +
               "Name the one to use with --game DIR.";
        break;
    // none is answered like not_found, so that the text is not left empty for it.
    case DiscoveryProblem::none:
    case DiscoveryProblem::not_found:
        text = "The game's folder was not found.\nPlaces looked at:\n" +
               listed_lines(discovery.notes, "\n", as_is) + name_it;
        break;
    }
    return {std::string(program_title), text};
}

std::string proton_prefix_line(const std::filesystem::path& prefix) {
    // The overload with an error code gives false on an error instead of throwing, and the line
    // then ends with the note.
    std::error_code error;
    return "Proton prefix: " + prefix.string() +
           (std::filesystem::is_directory(prefix, error)
                ? ""
                : " (not made yet: Steam makes it when the game first starts)");
}

MessageText game_folders_message(const std::string& game_folder, const std::string& source,
                                 const std::vector<FolderFailure>& unread_folders,
                                 const std::vector<std::string>& ambiguities, bool truncated) {
    std::string text = "The game's folder " + game_folder;
    // The size of the list is blamed only when nothing else is wrong. With truncated set and one
    // unread folder the text says "is incomplete" and lists that folder, without a word on the
    // limit.
    text += truncated && unread_folders.empty() && ambiguities.empty()
                ? " holds more custom textures or maps than a list holds (" +
                      std::to_string(max_entries) + ").\n"
                : " is incomplete.\n";
    text += "It was found through " + source + ".\n";
    if (!unread_folders.empty()) {
        text += "Folders that could not be read:\n" +
                listed_lines(unread_folders, "\n", [&](const FolderFailure& f) {
                    // The folder arrives in the core's spelling, such as "/g/dx2\Content\DX2", and
                    // is shown as "/g/dx2/Content/DX2".
                    return slashed_below(game_folder, f.folder) + ": " + f.reason;
                });
    }
    if (!ambiguities.empty()) {
        text += "Folders whose names differ only in letter case, so that the one the game "
                "uses is not known:\n" +
                listed_lines(ambiguities, "\n", [](const std::string& a) { return a; });
    }
    return {std::string(program_title),
            text + "Check the folder, or name another with --game DIR."};
}

std::string real_path_text(const std::string& path) {
    if (!path.starts_with('/')) {
        return path; // a Windows path or a bare word, as the process gave it
    }
    std::error_code error;
    // Only the leading part of the path has to exist, so a file that is gone still gets its
    // folder's links resolved. With z: linked to "/", "/p/dosdevices/z:/g/a.exe" becomes
    // "/g/a.exe".
    const std::filesystem::path real = std::filesystem::weakly_canonical(path, error);
    return error ? path : real.string();
}

// Serves game_running_message as its item function, so the result carries no newline of its own.
std::string shown_process(const RunningProcess& process) {
    return "process " + std::to_string(process.pid) + " (" + process.name +
           "): " + real_path_text(process.where) +
           (process.checked_by_command_line_alone ? unchecked_process_note : "");
}

MessageText game_running_message(const std::vector<RunningProcess>& processes) {
    return {std::string(program_title), "The game is running, so its IBD files were left alone:\n" +
                                            listed_lines(processes, "\n", shown_process) +
                                            "Close the game, then try again."};
}

// The paths are already in their spelling on disk, so they are listed unchanged and a backslash in
// them is not turned into a slash.
MessageText unopenable_ibds_message(const std::vector<std::string>& paths) {
    return {std::string(program_title),
            "These IBD files have characters in their names that Windows programs of the code "
            "page 1252 cannot name, so that varnwick.exe could not open them either; nothing "
            "was changed:\n" +
                listed_lines(paths, "\n", [](const std::string& path) { return path; }) +
                "Rename them with letters of a Western European language, then try again."};
}

// An empty list gives an empty string. Each line brings its own prefix and newline, so the caller
// can write the note as it stands.
std::string passed_over_note(const std::vector<std::string>& paths) {
    std::string note;
    for (const auto& path : paths) {
        note += "varnwick: passed over " + path +
                ": a backslash in a file name cannot be named on Windows\n";
    }
    return note;
}

// Follows the same form as passed_over_note: complete lines, and nothing for an empty list.
std::string game_named_note(const std::vector<std::string>& paths) {
    std::string note;
    for (const auto& path : paths) {
        note += "varnwick: not listed: " + path +
                " carries the name of one of the game's own textures\n";
    }
    return note;
}

} // namespace varnwick::linux_cli
