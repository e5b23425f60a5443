#pragma once
// A folder lister over the C++ standard library, for the tests and Linux-side
// tools. Backslashes in the folder path are read as separators; names that
// begin with a dot count as hidden.
#include "custom/folder_lister.h"

#include <filesystem>

namespace varnwick {

class PortableFolderLister final : public FolderLister {
public:
    FolderListing list_folder(const std::string& folder, const std::string& pattern) override;
};

// The files directly in `folder`, which is taken exactly as it stands (a
// backslash is a byte of a name there), that match `pattern`; their names as
// the system gives them, not yet in order, dot names left out. A failure
// names the folder as `folder_text`.
FolderListing list_files_exactly(const std::filesystem::path& folder,
                                 const std::string& folder_text, const std::string& pattern);

// The lister's order: names_less, and names that it holds equal in byte order.
void sort_listed_names(std::vector<std::string>& names);

} // namespace varnwick
