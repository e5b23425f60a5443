#pragma once
// The custom texture scan that fills the checklist (custom_dds).
#include "core/state.h"
#include "custom/folder_lister.h"

#include <string>
#include <vector>

namespace varnwick {

struct CatalogueOutcome {
    // Folders of the game that could not be listed (counted as empty): a
    // missing folder that the install needs, or any folder that is there but
    // cannot be read.
    std::vector<FolderFailure> unread_folders;
    // More entries than a collection can hold: the list stopped at max_entries.
    bool truncated = false;

    // Takes in what another step of the catalogue found.
    void add(const CatalogueOutcome& part) {
        unread_folders.insert(unread_folders.end(), part.unread_folders.begin(),
                              part.unread_folders.end());
        truncated = truncated || part.truncated;
    }
};

// Fills custom_dds (all unticked, each with its folder) from the eight
// texture folders below game_root. A missing language folder ends the language group; one that is
// there but cannot be listed is told, and the group goes on.
CatalogueOutcome scan_custom_dds(State& state, FolderLister& lister);

// The game's folders were all found and read, and no list hit its limit.
bool catalogue_complete(const State& state, const CatalogueOutcome& outcome);

} // namespace varnwick
