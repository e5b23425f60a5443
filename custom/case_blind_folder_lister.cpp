#include "custom/case_blind_folder_lister.h"

#include "catalogue/case_path.h"
#include "custom/code_page_1252.h"
#include "custom/portable_folder_lister.h"

#include <algorithm>
#include <set>

namespace varnwick {

namespace {

// The characters for which Wine fails an open with ERROR_INVALID_NAME (123),
// as measured: a name listed with them, '?' from a character 1252 lacks
// included, cannot be opened by varnwick.exe.
bool invalid_for_wine(const std::string& name) {
    return std::any_of(name.begin(), name.end(), [](char c) {
        return static_cast<unsigned char>(c) < 0x20 ||
               std::string_view("?*<>|\"").find(c) != std::string_view::npos;
    });
}

} // namespace

FolderListing CaseBlindFolderLister::list_folder(const std::string& folder,
                                                 const std::string& pattern) {
    FolderListing listing;
    // The fixed parts below the game's folder are followed without regard to
    // case; any other folder is taken as it stands.
    const bool below_root = folder.starts_with(root_);
    const CaseResolution found =
        resolve_without_case(below_root ? root_ : folder,
                             below_root ? path_parts(std::string_view(folder).substr(root_.size()))
                                        : std::vector<std::string>{});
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
    // The pattern is matched against the names as Wine hands them over.
    FolderListing on_disk = list_files_exactly(*found.path, folder, "*");
    if (on_disk.failure) {
        return on_disk;
    }
    ListedFolder& listed = found_[folder];
    listed.on_disk = found.path->string();
    listed.names.clear();
    const std::set<std::string> disk_names(on_disk.names.begin(), on_disk.names.end());
    for (const auto& disk_name : on_disk.names) {
        std::string name = utf8_to_1252_as_wine(disk_name);
        if (!matches_pattern(name, pattern)) {
            continue;
        }
        if (disk_name.find('\\') != std::string::npos) {
            passed_over_.push_back(listed.on_disk + "/" + disk_name);
            continue;
        }
        // What Wine opens for the name: the file named by its UTF-8 form.
        const auto opened = invalid_for_wine(name) ? disk_names.end()
                                                   : disk_names.find(code_page_1252_to_utf8(name));
        if (opened != disk_names.end()) {
            listed.names[name] = {listed.on_disk + "/" + *opened, true};
        } else {
            listed.names.try_emplace(name, PathOnDisk{listed.on_disk + "/" + disk_name, false});
        }
        listing.names.push_back(std::move(name));
    }
    sort_listed_names(listing.names);
    return listing;
}

PathOnDisk CaseBlindFolderLister::path_on_disk(const std::string& path) const {
    const auto cut = path.rfind('\\');
    const auto folder = cut == std::string::npos ? found_.end() : found_.find(path.substr(0, cut));
    if (folder == found_.end()) {
        return {path, false};
    }
    const auto listed = folder->second.names.find(path.substr(cut + 1));
    return listed == folder->second.names.end() ? PathOnDisk{path, false} : listed->second;
}

} // namespace varnwick
