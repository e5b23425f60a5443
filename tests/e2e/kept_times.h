#pragma once
// Files written the way a copy that keeps times (cp -a, a backup tool)
// leaves them: new bytes, the old modification time.
#include <filesystem>
#include <string>

namespace varnwick::e2e {

// Writes `bytes` over the start of the file in place and gives it back its
// creation, access and modification times. Throws std::runtime_error when
// the file cannot be written.
void write_keeping_times(const std::filesystem::path& file, const std::string& bytes);

} // namespace varnwick::e2e
