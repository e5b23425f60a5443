#include "catalogue/launcher_prefixes.h"

#include "catalogue/disk_probe.h"
#include "catalogue/launcher_config.h"

#include <algorithm>
#include <cstddef>
#include <set>
#include <system_error>

namespace varnwick {

namespace fs = std::filesystem;

namespace {

// A configuration's text, "" when it is not there or cannot be read: a
// launcher that keeps none names no prefix.
std::string text_of(const fs::path& file) {
    std::vector<std::string> unread;
    return read_text(file, unread).value_or("");
}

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
fs::path configured(const fs::path& home, const std::string& text) {
    if (text.starts_with("~/")) {
        return home / text.substr(2);
    }
    return fs::path(text).is_absolute() ? fs::path(text) : fs::path();
}

// Wine keeps a prefix's registry in system.reg; Proton, which Heroic and
// Lutris can run too, one level down in pfx.
bool holds_a_registry(const fs::path& folder) {
    std::error_code error;
    return fs::is_regular_file(folder / "system.reg", error) ||
           fs::is_regular_file(folder / "pfx" / "system.reg", error);
}

// Each prefix once across all launchers, into the list of the one at hand.
class Collector {
public:
    void collect_into(std::vector<LauncherPrefix>& into) { into_ = &into; }

    void add(const fs::path& prefix, const std::string& place, const std::string& named_in) {
        if (prefix.empty()) {
            return;
        }
        if (seen_.insert(same_folder_key(prefix)).second) {
            into_->push_back({prefix, place, named_in});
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

    std::size_t count() const { return into_->size(); }

private:
    std::vector<LauncherPrefix>* into_ = nullptr;
    std::set<fs::path> seen_;
};

// Heroic keeps one JSON file a game in GamesConfig, each with its
// "winePrefix"; config.json has the default for new games and the folder they
// go in ("defaultWinePrefix", ~/Games/Heroic/Prefixes, with "default" below).
bool heroic(const fs::path& home, Collector& found) {
    const std::string place = "Heroic prefix";
    bool there = false;
    for (const fs::path& config :
         {home / ".config" / "heroic",
          home / ".var" / "app" / "com.heroicgameslauncher.hgl" / "config" / "heroic"}) {
        if (!is_folder(config)) {
            continue;
        }
        there = true;
        for (const auto& file : files_ending(config / "GamesConfig", ".json")) {
            for (const auto& prefix : json_string_values(text_of(file), "winePrefix")) {
                found.add(configured(home, prefix), place, file.string());
            }
        }
        const std::string settings = text_of(config / "config.json");
        for (const auto& prefix : json_string_values(settings, "winePrefix")) {
            found.add(configured(home, prefix), place, (config / "config.json").string());
        }
        for (const auto& folder : json_string_values(settings, "defaultWinePrefix")) {
            found.add_prefixes_in(configured(home, folder), place);
        }
    }
    const fs::path prefixes = home / "Games" / "Heroic" / "Prefixes";
    found.add_prefixes_in(prefixes, place);
    found.add_prefixes_in(prefixes / "default", place);
    return there || is_folder(prefixes);
}

// Lutris keeps one YAML file a game, its prefix under "game:"; by default it
// makes the prefix ~/Games/<game's slug>.
bool lutris(const fs::path& home, Collector& found) {
    const std::string place = "Lutris prefix";
    const fs::path flatpak = home / ".var" / "app" / "net.lutris.Lutris";
    bool there = false;
    for (const fs::path& games :
         {home / ".local" / "share" / "lutris" / "games", home / ".config" / "lutris" / "games",
          flatpak / "data" / "lutris" / "games", flatpak / "config" / "lutris" / "games"}) {
        there = there || is_folder(games);
        for (const auto& file : files_ending(games, ".yml")) {
            if (const auto prefix = yaml_value(text_of(file), "game", "prefix")) {
                found.add(configured(home, *prefix), place, file.string());
            }
        }
    }
    const std::size_t before = found.count();
    found.add_prefixes_in(home / "Games", place);
    return there || found.count() > before;
}

// Bottles keeps each bottle, a prefix with its bottle.yml, below its data
// folder; one with a custom place has it as an absolute Path there.
bool bottles(const fs::path& home, Collector& found) {
    const std::string place = "Bottles bottle";
    bool there = false;
    for (const fs::path& data :
         {home / ".local" / "share" / "bottles",
          home / ".var" / "app" / "com.usebottles.bottles" / "data" / "bottles"}) {
        there = there || is_folder(data);
        for (const auto& bottle : entries(data / "bottles")) {
            const fs::path file = bottle / "bottle.yml";
            const auto path = yaml_value(text_of(file), "", "Path");
            const fs::path custom = path ? configured(home, *path) : fs::path();
            if (!custom.empty()) {
                found.add(custom, place, file.string());
            }
            if (holds_a_registry(bottle)) {
                found.add(bottle, place, "");
            }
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
        bool (*collect)(const fs::path&, Collector&);
        const char* absent;
    };
    static constexpr Kind kinds[] = {
        {"Heroic", heroic, "not installed (no ~/.config/heroic, nor its Flatpak's)"},
        {"Lutris", lutris, "not installed (no ~/.local/share/lutris/games, nor its Flatpak's)"},
        {"Bottles", bottles, "not installed (no ~/.local/share/bottles, nor its Flatpak's)"}};
    std::vector<Launcher> found;
    Collector collector;
    for (const Kind& kind : kinds) {
        Launcher& launcher = found.emplace_back();
        launcher.name = kind.name;
        collector.collect_into(launcher.prefixes);
        if (!kind.collect(home, collector)) {
            launcher.absent = kind.absent;
        }
    }
    return found;
}

} // namespace varnwick
