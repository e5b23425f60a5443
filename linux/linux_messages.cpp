#include "linux/linux_messages.h"

#include "core/state.h"

#include <algorithm>

namespace varnwick::linux_cli {

namespace {

std::string slashed(std::string path) {
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

} // namespace

MessageText file_failures_message(const std::vector<FileFailure>& failures) {
    return {std::string(program_title),
            "These IBD files could not be read or changed:\n" +
                listed_lines(failures, "\n",
                             // Paths on disk, where a backslash is a byte of a name.
                             [](const FileFailure& f) { return f.path + ": " + f.reason; }) +
                "Check that they are not read-only and that you may write them, then try again."};
}

MessageText game_not_found_message(const std::vector<std::string>& notes) {
    return {std::string(program_title),
            "The game's folder was not found.\n" +
                listed_lines(notes, "\n", [](const std::string& note) { return note; }) +
                "Name it with --game DIR or the environment variable VARNWICK_GAME."};
}

MessageText game_folders_message(const std::string& game_folder, const std::string& source,
                                 const std::vector<FolderFailure>& unread_folders,
                                 const std::vector<std::string>& ambiguities, bool truncated) {
    std::string text = "The game's folder " + game_folder + " (from " + source + ")";
    text += truncated && unread_folders.empty() && ambiguities.empty()
                ? " holds more custom textures or maps than a list holds (" +
                      std::to_string(max_entries) + ").\n"
                : " is incomplete.\n";
    if (!unread_folders.empty()) {
        text += "Folders that could not be read:\n" +
                listed_lines(unread_folders, "\n", [](const FolderFailure& f) {
                    return slashed(f.folder) + ": " + f.reason;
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

MessageText game_running_message(const std::vector<RunningProcess>& processes) {
    return {std::string(program_title), "The game is running, so its IBD files were left alone:\n" +
                                            listed_lines(processes, "\n",
                                                         [](const RunningProcess& p) {
                                                             return "process " +
                                                                    std::to_string(p.pid) + " (" +
                                                                    p.name + "): " + p.where;
                                                         }) +
                                            "Close the game, then try again."};
}

MessageText unopenable_ibds_message(const std::vector<std::string>& paths) {
    return {std::string(program_title),
            "These IBD files have characters in their names that Windows programs of the code "
            "page 1252 cannot name, so that varnwick.exe could not open them either; nothing "
            "was changed:\n" +
                listed_lines(paths, "\n", [](const std::string& path) { return path; }) +
                "Rename them with letters of a Western European language, then try again."};
}

std::string passed_over_note(const std::vector<std::string>& paths) {
    std::string note;
    for (const auto& path : paths) {
        note += "varnwick: passed over " + path +
                ": a backslash in a file name cannot be named on Windows\n";
    }
    return note;
}

} // namespace varnwick::linux_cli
