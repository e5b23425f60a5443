/*
 * Turns the names a FolderLister gives for the Maps folder into full paths; the State overload
 * only passes on its own fields.
 */
#include "catalogue/ibd_list.h"

namespace varnwick {

std::string maps_folder(const std::string& game_root) {
    return game_root + "\\Content\\DX2\\Maps";
}

CatalogueOutcome list_ibd_files(State& state, FolderLister& lister) {
    return list_ibd_files(state.game_root, lister, state.ibd_files);
}

CatalogueOutcome list_ibd_files(const std::string& game_root, FolderLister& lister,
                                std::vector<std::string>& ibd_files) {
    CatalogueOutcome outcome;
    // Cleared before the listing, so that a failed one leaves the list empty rather than holding
    // an earlier run's paths.
    ibd_files.clear();
    const std::string folder = maps_folder(game_root);
    const auto listing = lister.list_folder(folder, "*.ibd");
    if (listing.failure) {
        outcome.unread_folders.push_back(*listing.failure);
        return outcome;
    }
    for (const auto& name : listing.names) {
        // Checked before the append: exactly max_entries names fit untruncated, one more sets the
        // flag.
        if (ibd_files.size() == max_entries) {
            outcome.truncated = true;
            break;
        }
        ibd_files.push_back(folder + "\\" + name);
    }
    return outcome;
}

} // namespace varnwick
