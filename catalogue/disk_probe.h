#pragma once
// The looks at the disk that the search for the game and the launchers'
// prefixes share: never an error, a missing or unreadable place is an answer.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace varnwick {

bool is_folder(const std::filesystem::path& path);

// The file's bytes; none when it is not a file. A file that is there but
// cannot be read is noted.
std::optional<std::string> read_text(const std::filesystem::path& path,
                                     std::vector<std::string>& notes);

// One key for every spelling of a folder (links, "." and ".."), also for one
// that is not there.
std::filesystem::path same_folder_key(const std::filesystem::path& path);

} // namespace varnwick
