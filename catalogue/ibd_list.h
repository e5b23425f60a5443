#pragma once
// The list of the game's IBD files (ibd_files).
#include "core/state.h"
#include "custom/custom_scan.h"
#include "custom/folder_lister.h"

namespace varnwick {

// The Maps folder below game_root.
std::string maps_folder(const std::string& game_root);

// Fills ibd_files with the full paths of the IBDs in the Maps folder.
CatalogueOutcome list_ibd_files(State& state, FolderLister& lister);

} // namespace varnwick
