#pragma once
// The file stamps on Linux: one stat() a file.
#include "checklist/file_stamps.h"

namespace varnwick {

class LinuxFileStamper final : public FileStamper {
public:
    std::vector<FileStamp> stamp(const std::vector<std::string>& files) override;
};

} // namespace varnwick
