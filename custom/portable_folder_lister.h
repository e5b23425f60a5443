#pragma once
// A folder lister over the C++ standard library, for the tests and Linux-side
// tools. Backslashes in the folder path are read as separators; names that
// begin with a dot count as hidden.
#include "custom/folder_lister.h"

namespace varnwick {

class PortableFolderLister final : public FolderLister {
public:
    FolderListing list_folder(const std::string& folder, const std::string& pattern) override;
};

} // namespace varnwick
