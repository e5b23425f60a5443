#include "catalogue/launcher_prefixes.h"

#include "catalogue/ascii_case.h"
#include "catalogue/disk_probe.h"
#include "catalogue/launcher_config.h"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <set>
#include <system_error>

namespace varnwick {

namespace fs = std::filesystem;

namespace {

// The entries of a folder in name order, so that the search is the same on
// every run; none when it is not there.
std::vector<fs::path> entries(const fs::path& folder) {
    std::vector<fs::path> found;
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        found.push_back(it->path());
    }
    std::sort(found.begin(), found.end());
    return found;
}

std::vector<fs::path> files_ending(const fs::path& folder, const std::string& extension) {
    std::vector<fs::path> found;
    for (const auto& entry : entries(folder)) {
        std::error_code error;
        if (entry.extension() == extension && fs::is_regular_file(entry, error)) {
            found.push_back(entry);
        }
    }
    return found;
}

// A configured path as the launchers write it: absolute, or below the home.
fs::path configured(const fs::path& home, const std::optional<std::string>& text) {
    if (!text) {
        return {};
    }
    if (text->starts_with("~/")) {
        return home / text->substr(2);
    }
    return fs::path(*text).is_absolute() ? fs::path(*text) : fs::path();
}

// The game's folder of an executable: the folder it lies in, or that
// folder's parent when it is the game's System folder.
fs::path folder_of_executable(const fs::path& executable) {
    if (executable.empty()) {
        return {};
    }
    const fs::path folder = executable.parent_path();
    return equal_ignoring_ascii_case(folder.filename().string(), "System") ? folder.parent_path()
                                                                           : folder;
}

// Wine keeps a prefix's registry in system.reg; Proton, which Heroic and
// Lutris can run too, one level down in pfx.
bool holds_a_registry(const fs::path& folder) {
    std::error_code error;
    return fs::is_regular_file(folder / "system.reg", error) ||
           fs::is_regular_file(folder / "pfx" / "system.reg", error);
}

// Each prefix and game folder once across all launchers, into the launcher
// at hand.
class Collector {
public:
    explicit Collector(fs::path home) : home_(std::move(home)) {}

    void collect_into(Launcher& launcher) { into_ = &launcher; }
    const fs::path& home() const { return home_; }

    // The parsed file; none, with a note, when it does not parse; none
    // without one when it is not there (a launcher that keeps none names
    // nothing).
    std::optional<ConfigNode> read(const fs::path& file,
                                   ConfigDocument (*parse)(std::string_view)) {
        const auto text = read_text(file, into_->notes);
        if (!text) {
            return std::nullopt;
        }
        ConfigDocument document = parse(*text);
        if (!document.ok()) {
            into_->notes.push_back(file.string() + " does not parse: " + document.error);
            return std::nullopt;
        }
        return std::move(document.root);
    }

    void add(const fs::path& prefix, const std::string& place, const std::string& named_in) {
        if (!prefix.empty() && seen_.insert(same_folder_key(prefix)).second) {
            into_->prefixes.push_back({prefix, place, named_in});
        }
    }
    // The folders below `folder` that are prefixes: a default place holds one
    // a game, beside other things that are none.
    void add_prefixes_in(const fs::path& folder, const std::string& place) {
        for (const auto& entry : entries(folder)) {
            if (holds_a_registry(entry)) {
                add(entry, place, "");
            }
        }
    }
    void add_game_folder(const fs::path& folder, const std::string& key, const fs::path& file) {
        if (!folder.empty() && seen_games_.insert(same_folder_key(folder)).second) {
            into_->game_folders.push_back({folder, "the " + key + " in " + file.string()});
        }
    }

    std::size_t count() const { return into_->prefixes.size(); }

private:
    fs::path home_;
    Launcher* into_ = nullptr;
    std::set<fs::path> seen_;
    std::set<fs::path> seen_games_;
};

// Heroic keeps one JSON file a game in GamesConfig, each with its
// "winePrefix"; config.json has the default for new games and the folders
// they go in (~/Games/Heroic/Prefixes, with "default" below). GOG games that
// it installed are listed with their folders in gog_store/installed.json,
// games added by hand in sideload_apps/library.json.
void heroic_config(const fs::path& config, Collector& found) {
    const std::string place = "Heroic prefix";
    const fs::path& home = found.home();
    for (const auto& file : files_ending(config / "GamesConfig", ".json")) {
        if (const auto games = found.read(file, read_json)) {
            for (const auto& game : games->children) {
                found.add(configured(home, game.text_at({"winePrefix"})), place, file.string());
            }
        }
    }
    const fs::path settings_file = config / "config.json";
    if (const auto settings = found.read(settings_file, read_json)) {
        const ConfigNode* defaults = settings->find("defaultSettings");
        if (defaults != nullptr) {
            found.add(configured(home, defaults->text_at({"winePrefix"})), place,
                      settings_file.string());
            for (const char* folder : {"defaultWinePrefix", "defaultWinePrefixDir"}) {
                found.add_prefixes_in(configured(home, defaults->text_at({folder})), place);
            }
        }
    }
    const fs::path gog_file = config / "gog_store" / "installed.json";
    if (const auto gog = found.read(gog_file, read_json); gog && gog->find("installed")) {
        for (const auto& game : gog->find("installed")->children) {
            found.add_game_folder(configured(home, game.text_at({"install_path"})), "install_path",
                                  gog_file);
        }
    }
    const fs::path sideload_file = config / "sideload_apps" / "library.json";
    if (const auto sideload = found.read(sideload_file, read_json);
        sideload && sideload->find("games")) {
        for (const auto& game : sideload->find("games")->children) {
            found.add_game_folder(configured(home, game.text_at({"folder_name"})), "folder_name",
                                  sideload_file);
            found.add_game_folder(
                folder_of_executable(configured(home, game.text_at({"install", "executable"}))),
                "install executable", sideload_file);
        }
    }
}

bool heroic(Collector& found) {
    const fs::path& home = found.home();
    bool there = false;
    for (const fs::path& config :
         {home / ".config" / "heroic",
          home / ".var" / "app" / "com.heroicgameslauncher.hgl" / "config" / "heroic"}) {
        if (is_folder(config)) {
            there = true;
            heroic_config(config, found);
        }
    }
    const fs::path prefixes = home / "Games" / "Heroic" / "Prefixes";
    found.add_prefixes_in(prefixes, "Heroic prefix");
    found.add_prefixes_in(prefixes / "default", "Heroic prefix");
    return there || is_folder(prefixes);
}

// Lutris keeps one YAML file a game, its prefix and its executable under
// "game:"; by default it makes the prefix ~/Games/<game's slug>.
bool lutris(Collector& found) {
    const std::string place = "Lutris prefix";
    const fs::path& home = found.home();
    const fs::path flatpak = home / ".var" / "app" / "net.lutris.Lutris";
    bool there = false;
    for (const fs::path& games :
         {home / ".local" / "share" / "lutris" / "games", home / ".config" / "lutris" / "games",
          flatpak / "data" / "lutris" / "games", flatpak / "config" / "lutris" / "games"}) {
        there = there || is_folder(games);
        for (const auto& file : files_ending(games, ".yml")) {
            if (const auto game = found.read(file, read_yaml)) {
                found.add(configured(home, game->text_at({"game", "prefix"})), place,
                          file.string());
                found.add_game_folder(
                    folder_of_executable(configured(home, game->text_at({"game", "exe"}))),
                    "game's exe", file);
            }
        }
    }
    const std::size_t before = found.count();
    found.add_prefixes_in(home / "Games", place);
    return there || found.count() > before;
}

// Bottles keeps each bottle, a prefix with its bottle.yml, in its bottles
// folder, or in the one data.yml names instead. A bottle made in a folder of
// the player's choice is named there by a whole Path, in bottle.yml or, as
// Bottles writes it now, in a placeholder.yml left in the bottles folder.
void bottles_in(const fs::path& folder, Collector& found) {
    const std::string place = "Bottles bottle";
    for (const auto& bottle : entries(folder)) {
        for (const char* name : {"bottle.yml", "placeholder.yml"}) {
            const fs::path file = bottle / name;
            if (const auto config = found.read(file, read_yaml)) {
                found.add(configured(found.home(), config->text_at({"Path"})), place,
                          file.string());
            }
        }
        if (holds_a_registry(bottle)) {
            found.add(bottle, place, "");
        }
    }
}

bool bottles(Collector& found) {
    const fs::path& home = found.home();
    bool there = false;
    for (const fs::path& data :
         {home / ".local" / "share" / "bottles",
          home / ".var" / "app" / "com.usebottles.bottles" / "data" / "bottles"}) {
        there = there || is_folder(data);
        bottles_in(data / "bottles", found);
        if (const auto settings = found.read(data / "data.yml", read_yaml)) {
            bottles_in(configured(home, settings->text_at({"custom_bottles_path"})), found);
        }
    }
    return there;
}

} // namespace

std::vector<Launcher> launchers(const fs::path& home) {
    if (home.empty()) {
        return {};
    }
    struct Kind {
        const char* name;
        bool (*collect)(Collector&);
        const char* absent;
    };
    static constexpr Kind kinds[] = {
        {"Heroic", heroic, "not installed (no ~/.config/heroic, nor its Flatpak's)"},
        {"Lutris", lutris, "not installed (no ~/.local/share/lutris/games, nor its Flatpak's)"},
        {"Bottles", bottles, "not installed (no ~/.local/share/bottles, nor its Flatpak's)"}};
    std::vector<Launcher> found;
    found.reserve(std::size(kinds));
    Collector collector(home);
    for (const Kind& kind : kinds) {
        Launcher& launcher = found.emplace_back();
        launcher.name = kind.name;
        collector.collect_into(launcher);
        if (!kind.collect(collector)) {
            launcher.absent = kind.absent;
        }
    }
    return found;
}

} // namespace varnwick
