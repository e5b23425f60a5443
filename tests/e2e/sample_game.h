#pragma once
// A fresh sample install in a temporary folder, made the game's install
// folder in the registry, with a snapshot of every byte as written.
#include "tests/e2e/tree_snapshot.h"
#include "tests/support/temp_dir.h"
#include "tools/sample_install/sample_install.h"

#include <filesystem>
#include <set>
#include <string>

namespace varnwick::e2e {

class SampleGame {
public:
    explicit SampleGame(const sample::Options& options = {});

    // The game root, which also holds Presets.ini: the program's working folder.
    const std::filesystem::path& root() const { return root_; }
    const sample::Layout& layout() const { return layout_; }
    const Tree& before() const { return before_; }

    // Removes a file or folder of the install (and from the snapshot of before).
    void remove(const std::string& relative);

    // The tree as it is now; retried for a while when a file cannot be read yet.
    Tree now() const;

    // The tree as written, with every record of a checklist texture put into
    // the suffixed form exactly when its base name is in `overridden`.
    Tree expected_with(const std::set<std::string>& overridden) const;

private:
    testing::TempDir temp_;
    std::filesystem::path root_;
    sample::Layout layout_;
    Tree before_;
};

} // namespace varnwick::e2e
