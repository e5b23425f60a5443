#pragma once
// Files that the build writes natively before the tests run (see
// CMakeLists.txt), where Wine would take minutes: it looks through a whole
// folder for every new name made in it.
#include <string>

namespace varnwick::e2e {

// A folder of 32,768 empty files Custom_00000.dds to Custom_32767.dds, as
// Windows spells its path; main sets it once. Empty when not given.
void set_entry_limit_textures(const std::string& folder);
const std::string& entry_limit_textures();

} // namespace varnwick::e2e
