#pragma once
// The IBD opener of a dry run: every read as in the real run, every write
// decided and counted but never made.
#include "ibd/ibd_file.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>

namespace varnwick {

// The files of one dry run. "rb" opens the IBD at `path` as the real run
// does, and shows the bytes that this run has "written" to it so far, so
// that a later pass of the run (a second block of the preset's name) finds
// what the real run would find and counts what it would count. "r+b" gives a
// file that writes nothing and holds no handle that could: it is refused as
// the real run's file would be (a read-only mark, no permission, a missing
// file), found by opening the file as the real run does and closing it again
// at once, before any write; once open, every write_at succeeds without
// touching the file, so that the walk counts the names it would have written.
class DryRunFiles {
public:
    DryRunFiles() = default;
    DryRunFiles(const DryRunFiles&) = delete;
    DryRunFiles& operator=(const DryRunFiles&) = delete;

    std::unique_ptr<IbdFile> open(const std::string& path, const char* mode);
    // open() as an opener; the files must outlive it.
    OpenIbdFile opener() {
        return [this](const std::string& path, const char* mode) { return open(path, mode); };
    }

    // The bytes "written" to each file, by offset.
    using Written = std::map<std::uint64_t, char>;

private:
    std::map<std::string, Written> written_;
};

} // namespace varnwick
