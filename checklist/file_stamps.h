#pragma once
// A cheap look at the IBDs, to notice that another program changed them:
// what the file system says of each file, without reading any of its bytes.
#include <cstdint>
#include <string>
#include <vector>

namespace varnwick {

// What the file system keeps of one file. The change time is the one that no
// copy that keeps modification times (cp -a, a backup tool) can set back, and
// the file id tells a file put in another's place; the units are the
// platform's own, compared only with stamps of the same platform.
struct FileStamp {
    bool found = false; // false: the file was not there or could not be looked at
    std::uint64_t size = 0;
    std::int64_t modified = 0;
    std::int64_t changed = 0;
    std::uint64_t volume = 0;
    std::uint64_t file_id = 0; // within the volume

    bool operator==(const FileStamp&) const = default;
};

// The platform's look at files (file_stamper_win.cpp, file_stamper_linux.cpp).
class FileStamper {
public:
    virtual ~FileStamper() = default;
    // The stamps of `files` (paths as the operations open them), in their
    // order; a file that is not there gets a stamp that is not `found`.
    // Reads no file's contents.
    virtual std::vector<FileStamp> stamp(const std::vector<std::string>& files) = 0;
};

// The IBDs as a run last saw them: the list, and each file's stamp. Two
// fingerprints differ when a file came or went, or any stamp changed.
struct IbdFingerprint {
    std::vector<std::string> ibd_files;
    std::vector<FileStamp> stamps;

    bool operator==(const IbdFingerprint&) const = default;
};

inline IbdFingerprint take_fingerprint(const std::vector<std::string>& ibd_files,
                                       FileStamper& stamper) {
    return {ibd_files, stamper.stamp(ibd_files)};
}

} // namespace varnwick
