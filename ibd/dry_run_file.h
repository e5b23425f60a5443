#pragma once
// The IBD opener of a dry run: every read as in the real run, every write
// decided and counted but never made.
#include "ibd/ibd_file.h"

#include <memory>
#include <string>

namespace varnwick {

// Opens the IBD at `path` for a run that must leave every byte. "rb" opens it
// as the real run does. "r+b" gives a file that writes nothing and holds no
// handle that could: it is refused as the real run's file would be (a
// read-only mark, no permission, a missing file), found by opening the file
// as the real run does and closing it again at once, before any write; once
// open, every write_at succeeds without touching the file, so that the walk
// counts the names it would have written.
std::unique_ptr<IbdFile> open_dry_run_file(const std::string& path, const char* mode);

} // namespace varnwick
