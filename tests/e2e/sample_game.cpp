#include "tests/e2e/sample_game.h"

#include "tests/e2e/game_registry.h"
#include "tests/e2e/name_fields.h"
#include "tests/e2e/polling.h"
#include "tests/e2e/sample_expectations.h"

#include <stdexcept>

namespace varnwick::e2e {

SampleGame::SampleGame(const sample::Options& options)
    : root_(temp_.path() / "Deus Ex - Invisible War"),
      layout_(sample::write_sample_install(root_, options)), before_(snapshot_tree(root_)) {
    set_game_root(root_.string());
}

void SampleGame::remove(const std::string& relative) {
    std::filesystem::remove_all(root_ / relative);
    before_ = snapshot_tree(root_);
}

Tree SampleGame::now() const {
    Tree tree;
    std::string last_error;
    const bool read = poll_until(
        [&] {
            try {
                tree = snapshot_tree(root_);
                return true;
            } catch (const std::exception& e) {
                last_error = e.what();
                return false;
            }
        },
        10s, 20ms);
    if (!read) {
        throw std::runtime_error(last_error);
    }
    return tree;
}

Tree SampleGame::expected_with(const std::set<std::string>& overridden) const {
    return with_overrides(before_, layout_, bases_of(sample_checklist), overridden);
}

} // namespace varnwick::e2e
