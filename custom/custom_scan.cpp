#include "custom/custom_scan.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <unordered_set>

namespace varnwick {

namespace {

struct TextureFolder {
    std::string_view suffix;
    bool language; // one of the optional language folders: an install may lack any of them
};

// The order counts: names that differ only in letter case end up in the checklist in the order of
// these folders.
constexpr std::array<TextureFolder, 8> texture_folders = {{
    {"\\Content\\DX2\\Bitmaps", false},
    {"\\Content\\DX2\\Textures\\DynamicallyLoaded", false},
    {"\\Content\\DX2\\Textures\\DynamicallyLoaded\\english", true},
    {"\\Content\\DX2\\Textures\\DynamicallyLoaded\\french", true},
    {"\\Content\\DX2\\Textures\\DynamicallyLoaded\\german", true},
    {"\\Content\\DX2\\Textures\\DynamicallyLoaded\\italian", true},
    {"\\Content\\DX2\\Textures\\DynamicallyLoaded\\spanish", true},
    {"\\System\\Data", false},
}};

} // namespace

CatalogueOutcome scan_custom_dds(State& state, FolderLister& lister) {
    CatalogueOutcome outcome;
    state.custom_dds.clear();
    const std::unordered_set<std::string> originals(state.original_dds.begin(),
                                                    state.original_dds.end());
    for (const auto& step : texture_folders) {
        const std::string folder = state.game_root + std::string(step.suffix);
        const auto listing = lister.list_folder(folder, "*.dds");
        if (listing.failure) {
            // Each language folder stands on its own: one the install lacks
            // hides nothing of the others.
            if (!(step.language && listing.no_such_folder)) {
                outcome.unread_folders.push_back(*listing.failure);
            }
            continue;
        }
        for (const auto& name : listing.names) {
            if (originals.contains(name)) {
                outcome.game_named.push_back({name, step.suffix});
                continue;
            }
            if (state.custom_dds.size() == max_entries) {
                outcome.truncated = true;
                break;
            }
            state.custom_dds.push_back({name, false, step.suffix});
        }
        if (outcome.truncated) {
            break;
        }
    }
    // Sorting once at the end is the same as inserting each name at its place:
    // the sort is stable, so equal names stay in the order they were found.
    std::stable_sort(
        state.custom_dds.begin(), state.custom_dds.end(),
        [](const CustomTexture& a, const CustomTexture& b) { return names_less(a.name, b.name); });
    return outcome;
}

bool catalogue_complete(const State& state, const CatalogueOutcome& outcome) {
    return !state.game_root.empty() && outcome.unread_folders.empty() && !outcome.truncated;
}

} // namespace varnwick
