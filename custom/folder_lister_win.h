#pragma once
// The folder lister of the Windows program.
#include "custom/folder_lister.h"

namespace varnwick {

// The folder lister over the Windows directory functions.
class WinFolderLister final : public FolderLister {
public:
    FolderListing list_folder(const std::string& folder, const std::string& pattern) override;
};

} // namespace varnwick
