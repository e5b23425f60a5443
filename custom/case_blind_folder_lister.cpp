/*
 * Finds how a folder is spelled on disk, lists it there and remembers the spelling, so that a
 * listed name can later be turned into a real path. path_on_disk therefore relies on an earlier
 * list_folder call with the same folder text.
 */
#include "custom/case_blind_folder_lister.h"

#include "catalogue/case_path.h"

#include <algorithm>

namespace varnwick {

FolderListing CaseBlindFolderLister::list_folder(const std::string& folder,
                                                 const std::string& pattern) {
    // The root itself is compared letter for letter; a folder outside it is listed as written and
    // not remembered.
    if (!folder.starts_with(root_)) {
        return files_.list_folder(folder, pattern);
    }
    const CaseResolution found =
        resolve_without_case(root_, path_parts(std::string_view(folder).substr(root_.size())));
    FolderListing listing;
    // no_such_folder stays false here, so the scan reports the folder instead of taking it for a
    // missing optional one.
    if (!found.ambiguity.empty()) {
        ambiguities_.push_back(found.ambiguity);
        listing.failure = FolderFailure{folder, "two folders match it in different letter case"};
        return listing;
    }
    if (!found.found()) {
        listing.failure = FolderFailure{folder, "No such file or directory"};
        listing.no_such_folder = true;
        return listing;
    }
    found_[folder] = found.path->string();
    return files_.list_folder(found.path->string(), pattern);
}

std::string CaseBlindFolderLister::path_on_disk(const std::string& path) const {
    const auto cut = path.rfind('\\');
    if (cut != std::string::npos) {
        if (const auto folder = found_.find(path.substr(0, cut)); folder != found_.end()) {
            return folder->second + "/" + path.substr(cut + 1);
        }
    }
    // For a folder that was not resolved, only the separators change; letter case stays as given.
    std::string native = path;
    std::replace(native.begin(), native.end(), '\\', '/');
    return native;
}

} // namespace varnwick
