#pragma once
// The folder lister for a file system that keeps letter case and names its
// files in UTF-8 (Linux), listing as Wine lists for varnwick.exe: the folder
// part below the game's folder is followed without regard to case, so that
// "Content\DX2\Maps" also finds content/dx2/maps, and each name is handed
// over in the code page 1252, as Wine converts it. It keeps where each listed
// name stands on disk, so that what the core lists is what gets written.
#include "custom/folder_lister.h"

#include <map>
#include <string>
#include <vector>

namespace varnwick {

// A listed path as it stands on disk.
struct PathOnDisk {
    // The file's path; for a name that cannot be opened, the path of the file
    // that was listed by that name, to show.
    std::string path;
    // False where varnwick.exe could not open the name under Wine either: a
    // name whose conversion holds '?', '*', '<', '>', '|', '"' or a control
    // character (Wine's invalid names), or one whose best fit names no file
    // of the folder.
    bool opens = false;
};

class CaseBlindFolderLister final : public FolderLister {
public:
    explicit CaseBlindFolderLister(std::string game_root) : root_(std::move(game_root)) {}

    // A folder with two parts that match in different letter case is not
    // listed (a failure of a folder that is there) and goes to ambiguities().
    // A name holding a backslash, which no Windows program can name, is
    // passed over and goes to passed_over().
    FolderListing list_folder(const std::string& folder, const std::string& pattern) override;

    // A path made of a listed folder's text, a backslash and a listed name;
    // any other path is given back as it stands, as one that does not open.
    PathOnDisk path_on_disk(const std::string& path) const;

    // "<path> and <path>" for each folder that matched twice.
    const std::vector<std::string>& ambiguities() const { return ambiguities_; }

    // The files passed over for a backslash in their names, as paths on disk.
    const std::vector<std::string>& passed_over() const { return passed_over_; }

private:
    struct ListedFolder {
        std::string on_disk;
        std::map<std::string, PathOnDisk> names; // by the name in 1252
    };
    std::string root_;
    std::map<std::string, ListedFolder> found_; // folder text -> folder on disk
    std::vector<std::string> ambiguities_;
    std::vector<std::string> passed_over_;
};

} // namespace varnwick
