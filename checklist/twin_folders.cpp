/*
 * Goes over the list twice: first to count the entries that share a base name, then to give a
 * folder part to those counted more than once. One pass would not do, as a twin may come later in
 * the list.
 */
#include "checklist/twin_folders.h"

#include "ibd/texture_index.h"

#include <unordered_map>

namespace varnwick {

std::vector<std::string_view> twin_folders(const std::vector<CustomTexture>& custom_dds) {
    // Counted once over the list, for thousands of entries.
    std::unordered_map<std::string_view, int> entries_of_base;
    for (const auto& entry : custom_dds) {
        ++entries_of_base[base_name(entry.name)];
    }
    std::vector<std::string_view> folders;
    folders.reserve(custom_dds.size());
    for (const auto& entry : custom_dds) {
        std::string_view folder;
        if (entries_of_base[base_name(entry.name)] > 1) {
            // Without a backslash npos + 1 is 0, which keeps the whole folder.
            folder = entry.folder.substr(entry.folder.find_last_of('\\') + 1);
        }
        folders.push_back(folder);
    }
    return folders;
}

} // namespace varnwick
