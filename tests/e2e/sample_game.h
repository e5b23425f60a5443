#pragma once
// A fresh sample install in a temporary folder, made the game's install
// folder in the registry, with a snapshot of every byte as written.
#include "tests/e2e/tree_snapshot.h"
#include "tests/support/temp_dir.h"
#include "tools/sample_install/sample_install.h"

#include <cstddef>
#include <filesystem>
#include <set>
#include <string>

namespace varnwick::e2e {

class SampleGame {
public:
    explicit SampleGame(const sample::Options& options = {});
    // The same install at a game root whose path, as Windows spells it, is
    // exactly `root_length` characters long.
    SampleGame(const sample::Options& options, std::size_t root_length);

    // The game root, which also holds Presets.ini: the program's working folder.
    const std::filesystem::path& root() const { return root_; }
    const sample::Layout& layout() const { return layout_; }
    const Tree& before() const { return before_; }

    // Removes a file or folder of the install (and from the snapshot of before
    // and the layout); one already gone is only forgotten.
    void remove(const std::string& relative);
    // Cuts a file of the install to its first `size` bytes. A table record that
    // no longer lies wholly in the file leaves the layout: nothing may touch it.
    void cut_short(const std::string& relative, std::size_t size);

    // The tree as it is now, less the files in `left_out`; retried for a while
    // when a file cannot be read yet.
    Tree now(const std::set<std::string>& left_out = {}) const;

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
