#pragma once
// The Linux program's own words about a preset run, its preset file and its
// output: one line each where one line says it. The Windows program's boxes
// stay in the core; these say what is true on Linux.
#include "linux/game_process.h"
#include "linux/preset_search.h"
#include "linux/unmatched_lines.h"
#include "presets/command_line_run.h"

#include <cstddef>
#include <string>
#include <vector>

namespace varnwick::linux_cli {

// 4210 as "4,210".
std::string with_thousands(std::size_t count);
// For --verbose: the name fields a run changed in one IBD, or would change.
std::string ibd_names_changed_line(std::size_t names, const std::string& ibd, bool dry_run);
// The box of the names too long for the suffix, as the terminal shows it
// (the names turned from 1252 into UTF-8).
std::string refused_names_text(const std::vector<std::string>& refused_names);

// After each preset the run processed: applied, removed, or (a removal that
// stopped at a "*" or "xbrick" line) not removed; a dry run says what would
// happen.
std::string preset_done_line(const PresetDone& done, bool dry_run);

// What the whole run changed, or that nothing needed a change; a dry run says
// what would change, and that it wrote nothing in a line of its own
// (dry_run_line).
std::string summary_line(const RunTally& tally, const std::string& game_folder, bool dry_run);
std::string dry_run_line();
// For --verbose: the textures turned on, and those turned off, a line each
// (none where there are none).
std::vector<std::string> textures_named_lines(const RunTally& tally, bool dry_run);

// A dry run found the game running and goes ahead, since it writes nothing.
std::string dry_run_while_game_runs_line(const std::vector<RunningProcess>& processes);

// Exit 2: no preset of the name in the file, or no file at all.
std::string no_such_preset_line(const std::string& name_text, const PresetFileChoice& file,
                                const std::vector<std::string>& preset_names);

// A texture line of the preset that names no custom texture.
std::string unmatched_line_warning(const std::string& file, const UnmatchedLine& unmatched);

// The preset file chosen could not be read; `reason` in the system's words.
std::string unreadable_preset_file_line(const PresetFileChoice& file, const std::string& reason);

// Where the preset file is, or that none was found and where it was looked for.
std::string preset_file_line(const PresetFileChoice& file);

// The one failure that the Windows program's error text fits: the argument
// text begins with "silent" or "disable".
std::string typing_error_text();

// Standard output could not be written; `reason` in the system's words.
std::string output_fault_line(const std::string& reason);

} // namespace varnwick::linux_cli
