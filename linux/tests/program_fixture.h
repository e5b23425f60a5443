#pragma once
// The sample install that the Linux program's tests run it on, and the lines
// it prints that several tests expect.
#include "linux/tests/run_program_linux.h"
#include "tests/e2e/name_fields.h"
#include "tests/e2e/sample_expectations.h"
#include "tests/e2e/tree_snapshot.h"
#include "tests/support/command_line_cases.h"
#include "tests/support/temp_dir.h"
#include "tools/sample_install/sample_install.h"

#include <cstddef>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace varnwick::linux_cli {

namespace fs = std::filesystem;

class SampleInstall {
public:
    explicit SampleInstall(const fs::path& root = {}, const sample::Options& options = {})
        : root_(root.empty() ? temp_.path() / "Deus Ex - Invisible War" : root),
          layout_(sample::write_sample_install(root_, options)),
          before_(e2e::snapshot_tree(root_)) {}

    const fs::path& root() const { return root_; }
    const fs::path& temp() const { return temp_.path(); }
    const e2e::Tree& before() const { return before_; }
    // The install as written, less one file that the test changes itself.
    e2e::Tree before_without(const std::string& path) const {
        e2e::Tree tree = before_;
        tree.erase(path);
        return tree;
    }
    e2e::Tree now(const std::set<std::string>& left_out = {}) const {
        return e2e::snapshot_tree(root_, left_out);
    }
    e2e::Tree expected_with(const std::set<std::string>& overridden) const {
        return e2e::with_overrides(before_, layout_, e2e::bases_of(e2e::sample_checklist),
                                   overridden);
    }
    // The install as written with only the records of `bases` brought to
    // `overridden`, as a tick in the window leaves the other textures.
    e2e::Tree expected_with_only(const std::set<std::string>& bases,
                                 const std::set<std::string>& overridden) const {
        return e2e::with_overrides(before_, layout_, bases, overridden);
    }
    // An environment of the test's own: no real home, prefix or Steam.
    std::map<std::string, std::string> environment() const {
        return {{"HOME", (temp_.path() / "home").string()},
                {"WINEPREFIX", (temp_.path() / "no-prefix").string()},
                {"PATH", "/usr/bin:/bin"}};
    }
    ProgramRun run(const std::vector<std::string>& words, const RunSetup& setup = {}) const {
        return run_program(words, environment(), root_, setup);
    }
    ProgramRun run_on_game(const std::vector<std::string>& words,
                           const RunSetup& setup = {}) const {
        std::vector<std::string> all{"--game", root_.string()};
        all.insert(all.end(), words.begin(), words.end());
        return run(all, setup);
    }

private:
    varnwick::testing::TempDir temp_;
    fs::path root_;
    sample::Layout layout_;
    e2e::Tree before_;
};

// The words a shell would give for the argument text: split at single blanks.
inline std::vector<std::string> words_of(const std::string& text) {
    std::vector<std::string> words{""};
    for (const char c : text) {
        if (c == ' ') {
            words.emplace_back();
        } else {
            words.back() += c;
        }
    }
    return words;
}

// What the Linux program prints for a preset processed, in place of the
// Windows program's result box.
inline std::string applied_line(const std::string& name) {
    return "Applied the preset \"" + name + "\".\n";
}
inline std::string removed_line(const std::string& name) {
    return "Removed the preset \"" + name + "\": the textures it names are turned off.\n";
}
inline std::string not_removed_line(const std::string& name) {
    return "Nothing was removed: the preset \"" + name +
           "\" has a \"*\" or \"xbrick\" line, and removing a preset stops there, so no IBD "
           "file was changed. To turn textures off, apply a preset that does so.\n";
}
// The same lines of a dry run, which says what would be done.
inline std::string would_apply_line(const std::string& name) {
    return "Would apply the preset \"" + name + "\".\n";
}
inline std::string would_remove_line(const std::string& name) {
    return "Would remove the preset \"" + name + "\": the textures it names would be turned off.\n";
}
inline std::string would_not_remove_line(const std::string& name) {
    return "Nothing would be removed: the preset \"" + name +
           "\" has a \"*\" or \"xbrick\" line, and removing a preset stops there, so no IBD "
           "file would change. To turn textures off, apply a preset that does so.\n";
}
inline const std::string typing_error =
    "Couldn't process presets, please check typing.\nThe preset name comes first: varnwick "
    "[options] <preset name> [silent] [disable]\n";

// The name fields that differ between two snapshots of the same install, and
// the files that hold them.
struct Changes {
    std::size_t names = 0;
    std::size_t files = 0;
};
inline Changes changes_between(const e2e::Tree& before, const e2e::Tree& after) {
    Changes changes;
    for (const auto& [path, bytes] : after) {
        const std::string& old = before.at(path);
        if (old == bytes) {
            continue;
        }
        ++changes.files;
        for (std::size_t k = 0; e2e::name_offset(k) + e2e::name_field_size <= bytes.size(); ++k) {
            changes.names += e2e::name_field(old, k) != e2e::name_field(bytes, k);
        }
    }
    return changes;
}

// The textures whose records a run wrote, by base name, read from the files
// themselves: each name field that gained or lost the suffix.
struct WrittenTextures {
    std::set<std::string> on;
    std::set<std::string> off;
};
inline WrittenTextures written_textures(const e2e::Tree& before, const e2e::Tree& after) {
    const std::string suffix = "__overriden";
    WrittenTextures written;
    for (const auto& [path, bytes] : after) {
        const std::string& old = before.at(path);
        for (std::size_t k = 0;
             old != bytes && e2e::name_offset(k) + e2e::name_field_size <= bytes.size(); ++k) {
            const auto name_in = [&](const std::string& ibd) {
                const std::string field = e2e::name_field(ibd, k);
                return field.substr(0, field.find('\0'));
            };
            const std::string was = name_in(old);
            const std::string now = name_in(bytes);
            if (now == was + suffix) {
                written.on.insert(was);
            } else if (was == now + suffix) {
                written.off.insert(now);
            }
        }
    }
    return written;
}

// The summary line of a run, counted from the files themselves; for a dry
// run, `after` is what the real run left.
inline std::string summary_of(const e2e::Tree& before, const e2e::Tree& after,
                              const std::string& game_folder, bool dry_run = false) {
    const WrittenTextures written = written_textures(before, after);
    const Changes changes = changes_between(before, after);
    const std::string where = " (game folder: " + game_folder + ")\n";
    if (changes.names == 0) {
        return std::string(dry_run ? "Nothing needs a change" : "Nothing needed a change") +
               ": every IBD file already agrees with the preset" + where;
    }
    const auto plural = [](std::size_t n, const std::string& one) {
        return std::to_string(n) + " " + one + (n == 1 ? "" : "s");
    };
    if (dry_run) {
        return "Would turn on " + plural(written.on.size(), "texture") + " and turn off " +
               std::to_string(written.off.size()) + ": " + plural(changes.names, "name field") +
               " in " + plural(changes.files, "IBD file") + where;
    }
    return plural(written.on.size(), "texture") + " turned on, " +
           std::to_string(written.off.size()) + " off: " + plural(changes.names, "name field") +
           " in " + plural(changes.files, "IBD file") + where;
}

} // namespace varnwick::linux_cli
