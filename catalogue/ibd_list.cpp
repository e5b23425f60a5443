/*
 * Rebuilds state.ibd_files from the Maps folder below game_root. The old list is cleared before
 * the folder is read, so a failed listing leaves it empty.
 */
#include "catalogue/ibd_list.h"

namespace varnwick {

std::string maps_folder(const std::string& game_root) {
    return game_root + "\\Content\\DX2\\Maps";
}

CatalogueOutcome list_ibd_files(State& state, FolderLister& lister) {
    CatalogueOutcome outcome;
    state.ibd_files.clear();
    const std::string folder = maps_folder(state.game_root);
    const auto listing = lister.list_folder(folder, "*.ibd");
    if (listing.failure) {
        outcome.unread_folders.push_back(*listing.failure);
        return outcome;
    }
    for (const auto& name : listing.names) {
        // Tested before adding: exactly max_entries names fit, and one more sets truncated.
        if (state.ibd_files.size() == max_entries) {
            outcome.truncated = true;
            break;
        }
        state.ibd_files.push_back(folder + "\\" + name);
    }
    return outcome;
}

} // namespace varnwick
