#pragma once
// The file stamps on Windows: one listing of each folder, with every file's
// times, size and id, instead of opening each file (a round trip to the
// Wine server each).
#include "checklist/file_stamps.h"

namespace varnwick {

class WinFileStamper final : public FileStamper {
public:
    std::vector<FileStamp> stamp(const std::vector<std::string>& files) override;
};

} // namespace varnwick
