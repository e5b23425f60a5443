/*
 * Sets up a sample install in a temporary folder, makes it the game root and works out what its
 * files should hold later. remove and cut_short change the disk, layout_ and before_ together;
 * expected_with builds the wanted tree from the latter two, so a change made on disk alone would
 * make it wrong.
 */
#include "tests/e2e/sample_game.h"

#include "tests/e2e/game_registry.h"
#include "tests/e2e/name_fields.h"
#include "tests/e2e/polling.h"
#include "tests/e2e/sample_expectations.h"

#include <stdexcept>

namespace varnwick::e2e {

namespace {

const std::filesystem::path game_folder_name = "Deus Ex - Invisible War";

// A folder of padding between the temporary folder and the game's folder
// makes the game root as long as asked.
std::filesystem::path root_of_length(const std::filesystem::path& temp, std::size_t length) {
    // Measured with a padding of one character, which is then taken off. If temp has 10
    // characters, the path has 10 + 1 + 1 + 1 + 23 = 36, so unpadded is 35; a length of 40 needs
    // five x.
    const std::size_t unpadded = (temp / "x" / game_folder_name).string().size() - 1;
    if (length <= unpadded) {
        throw std::runtime_error("a game root cannot be made that short here");
    }
    return temp / std::string(length - unpadded, 'x') / game_folder_name;
}

} // namespace

SampleGame::SampleGame(const sample::Options& options)
    : root_(temp_.path() / game_folder_name), layout_(sample::write_sample_install(root_, options)),
      before_(snapshot_tree(root_)) {
    set_game_root(root_.string());
}

SampleGame::SampleGame(const sample::Options& options, std::size_t root_length)
    : root_(root_of_length(temp_.path(), root_length)),
      layout_(sample::write_sample_install(root_, options)), before_(snapshot_tree(root_)) {
    set_game_root(root_.string());
}

void SampleGame::remove(const std::string& relative) {
    std::filesystem::remove_all(root_ / relative);
    const auto gone = [&](const std::string& path) {
        // The slash keeps Maps from also matching Maps2/a.
        return path == relative || path.starts_with(relative + "/");
    };
    std::erase_if(layout_.tables,
                  [&](const sample::TableFile& table) { return gone(table.relative_path); });
    std::erase_if(before_, [&](const auto& file) { return gone(file.first); });
}

void SampleGame::cut_short(const std::string& relative, std::size_t size) {
    std::filesystem::resize_file(root_ / relative, size);
    for (auto& table : layout_.tables) {
        if (table.relative_path == relative) {
            // Record k ends right before the type byte of record k + 1.
            std::erase_if(table.textures, [&](const sample::TextureRecord& record) {
                // If the next name starts at 100, this record ends at 99: a size of 99 keeps it,
                // 98 drops it.
                return name_offset(record.index + 1) - 1 > size;
            });
        }
    }
    before_.at(relative).resize(size);
}

Tree SampleGame::now(const std::set<std::string>& left_out) const {
    Tree tree;
    std::string last_error;
    const bool read = poll_until(
        [&] {
            // An error only means another try; the last one's text is thrown when ten seconds have
            // passed.
            try {
                tree = snapshot_tree(root_, left_out);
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
