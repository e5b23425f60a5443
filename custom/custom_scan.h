#pragma once
// The custom texture scan that fills the checklist (custom_dds).
#include "core/state.h"
#include "custom/folder_lister.h"

#include <string>
#include <vector>

namespace varnwick {

struct CatalogueOutcome {
    // Folders of the game that could not be listed (counted as empty).
    std::vector<std::string> missing_folders;
    // More entries than a collection can hold: the list stopped at max_entries.
    bool truncated = false;
};

// Fills custom_dds (all unticked) from the eight texture folders below game_root.
CatalogueOutcome scan_custom_dds(State& state, FolderLister& lister);

} // namespace varnwick
