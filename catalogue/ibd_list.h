#pragma once
// The list of the game's IBD files (ibd_files).
#include "core/state.h"
#include "custom/custom_scan.h"
#include "custom/folder_lister.h"

#include <string>
#include <vector>

namespace varnwick {

// The Maps folder below game_root.
std::string maps_folder(const std::string& game_root);

// Fills ibd_files with the full paths of the IBDs in the Maps folder.
CatalogueOutcome list_ibd_files(State& state, FolderLister& lister);

// The same listing into `ibd_files`, for a run that lists the folder again.
CatalogueOutcome list_ibd_files(const std::string& game_root, FolderLister& lister,
                                std::vector<std::string>& ibd_files);

} // namespace varnwick
