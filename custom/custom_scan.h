#pragma once
// The custom texture scan that fills the checklist (custom_dds).
#include "core/state.h"
#include "custom/folder_lister.h"

#include <string>
#include <string_view>
#include <vector>

namespace varnwick {

// A DDS file of a texture folder that the checklist leaves out, since it
// carries one of the game's own names.
struct GameNamedFile {
    std::string name;
    std::string_view folder; // the folder's suffix below game_root, as CustomTexture's
    bool operator==(const GameNamedFile&) const = default;
};

struct CatalogueOutcome {
    // Folders of the game that could not be listed (counted as empty): a
    // missing folder that the install needs, or any folder that is there but
    // cannot be read.
    std::vector<FolderFailure> unread_folders;
    // More entries than a collection can hold: the list stopped at max_entries.
    bool truncated = false;
    // The files left out for their names, in the order the folders were listed.
    std::vector<GameNamedFile> game_named;

    // Takes in what another step of the catalogue found.
    void add(const CatalogueOutcome& part) {
        unread_folders.insert(unread_folders.end(), part.unread_folders.begin(),
                              part.unread_folders.end());
        truncated = truncated || part.truncated;
        game_named.insert(game_named.end(), part.game_named.begin(), part.game_named.end());
    }
};

// Fills custom_dds (all unticked, each with its folder) from the eight
// texture folders below game_root. A missing language folder is passed over,
// and each of the others is listed all the same; one that is there but cannot
// be listed is told.
CatalogueOutcome scan_custom_dds(State& state, FolderLister& lister);

// The game's folders were all found and read, and no list hit its limit.
bool catalogue_complete(const State& state, const CatalogueOutcome& outcome);

} // namespace varnwick
