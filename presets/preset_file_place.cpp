/*
 * Chooses the preset file by trying two folders in order, loads it through import_presetS and
 * records the search in the state for the messages.
 */
#include "presets/preset_file_place.h"

#include "catalogue/ascii_case.h"
#include "presets/preset_file.h"

namespace varnwick {
namespace {

// A folder such as "C:\" already ends in the backslash.
std::string preset_file_in(const std::string& folder) {
    return folder + (folder.ends_with('\\') ? "" : "\\") + "Presets.ini";
}

} // namespace

void import_presets_found(State& state, const std::string& current_folder,
                          const std::string& program_folder, const FileExists& exists) {
    PresetSource& source = state.preset_source;
    source = {};
    for (const std::string& folder : {current_folder, program_folder}) {
        const std::string path = preset_file_in(folder);
        // Only the first path needs comparing, as there are just two folders. "C:\Games" and
        // "c:\games\" both count as one, since preset_file_in evens out the backslash.
        if (folder.empty() || (!source.looked_at.empty() &&
                               equal_ignoring_ascii_case(source.looked_at.front(), path))) {
            continue;
        }
        source.looked_at.push_back(path);
        if (exists(path)) {
            source.path = path;
            source.read = import_presetS(state, path);
            // The search ends even when the import failed, so an unreadable file is reported and
            // not passed over for the second folder's.
            return;
        }
    }
}

} // namespace varnwick
