#pragma once
// The Linux program's own texts, beside the boxes it shares with the Windows
// program: where it looked for the game, what it found wrong there.
#include "catalogue/game_discovery.h"
#include "core/message_text.h"
#include "custom/folder_lister.h"
#include "ibd/operation_report.h"
#include "linux/game_process.h"
#include "presets/command_line.h"

#include <string>
#include <vector>

namespace varnwick::linux_cli {

MessageText file_failures_message(const std::vector<FileFailure>& failures);

// Why the search for the game ended without one: the places looked at, a
// named folder that is wrong, or several Steam libraries to choose from.
MessageText game_not_found_message(const GameDiscovery& discovery);

// The line of --list that says where the game's Proton prefix lies.
std::string proton_prefix_line(const std::filesystem::path& prefix);

// The folders below the game's folder that are missing or unreadable, or that two names in
// different letter case make ambiguous; `truncated`: more entries than a list holds.
MessageText game_folders_message(const std::string& game_folder, const std::string& source,
                                 const std::vector<FolderFailure>& unread_folders,
                                 const std::vector<std::string>& ambiguities, bool truncated);

// A path as the player knows it: drive links such as a prefix's
// dosdevices/z: and other symbolic links resolved; one that is not a Linux
// path, or cannot be resolved, as it stands.
std::string real_path_text(const std::string& path);

// "process 4321 (DX2Main.exe): /path/of/its/program".
std::string shown_process(const RunningProcess& process);

MessageText game_running_message(const std::vector<RunningProcess>& processes);

// IBDs whose names varnwick.exe could not open under Wine either (characters
// that the code page 1252 lacks), given as paths on disk.
MessageText unopenable_ibds_message(const std::vector<std::string>& paths);

// The note on standard error for files passed over for a backslash in their
// names, one path a line.
std::string passed_over_note(const std::vector<std::string>& paths);

// The note on standard error for the DDS files that the checklist leaves out
// since they carry one of the game's own texture names, one path a line.
std::string game_named_note(const std::vector<std::string>& paths);

} // namespace varnwick::linux_cli
