#pragma once
// The folder lister for a file system that keeps letter case (Linux): the
// folder part below the game's folder is followed without regard to case, as
// Wine and Proton do, so that "Content\DX2\Maps" also finds content/dx2/maps.
// Names inside a folder are listed as they stand on disk.
#include "custom/folder_lister.h"
#include "custom/portable_folder_lister.h"

#include <map>
#include <string>
#include <vector>

namespace varnwick {

class CaseBlindFolderLister final : public FolderLister {
public:
    explicit CaseBlindFolderLister(std::string game_root) : root_(std::move(game_root)) {}

    // A folder with two parts that match in different letter case is not
    // listed (a failure of a folder that is there) and goes to ambiguities().
    FolderListing list_folder(const std::string& folder, const std::string& pattern) override;

    // A path made of a listed folder's text, a backslash and a name, as it
    // stands on disk.
    std::string path_on_disk(const std::string& path) const;

    // "<path> and <path>" for each folder that matched twice.
    const std::vector<std::string>& ambiguities() const { return ambiguities_; }

private:
    std::string root_;
    PortableFolderLister files_;
    std::map<std::string, std::string> found_; // folder text -> folder on disk
    std::vector<std::string> ambiguities_;
};

} // namespace varnwick
