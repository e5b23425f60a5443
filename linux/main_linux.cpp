// The Linux program: the Windows program's command-line mode on the same
// portable core, with the boxes printed and the game found the Linux way.
#include "catalogue/game_discovery.h"
#include "catalogue/ibd_list.h"
#include "catalogue/original_dds.h"
#include "custom/case_blind_folder_lister.h"
#include "custom/custom_scan.h"
#include "ibd/reference_scan.h"
#include "linux/linux_messages.h"
#include "linux/options.h"
#include "linux/proc_scan_linux.h"
#include "linux/terminal_host_linux.h"
#include "linux/windows_1252.h"
#include "presets/command_line_run.h"
#include "presets/messages.h"
#include "presets/preset_file.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <vector>

namespace varnwick::linux_cli {
namespace {

std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

struct FoundGame {
    GameDiscovery discovery;
    std::string root; // the folder as the core spells game_root: no trailing slash
};

FoundGame find_game(const Options& options) {
    FoundGame game;
    if (!options.game.empty()) {
        game.discovery.folder = options.game;
        game.discovery.source = "--game";
    } else {
        game.discovery = discover_game(
            {environment(game_folder_variable), environment("WINEPREFIX"), environment("HOME")});
    }
    game.root = game.discovery.folder.string();
    while (game.root.size() > 1 && game.root.back() == '/') {
        game.root.pop_back();
    }
    return game;
}

struct Catalogue {
    CatalogueOutcome outcome;
    std::vector<std::string> ambiguities;

    bool ok() const {
        return outcome.unread_folders.empty() && ambiguities.empty() && !outcome.truncated;
    }
};

// The start-up steps of the Windows program that read the game's folders.
Catalogue read_catalogue(State& state, const std::string& game_root) {
    Catalogue catalogue;
    state.game_root = game_root;
    load_original_dds_names(state);
    CaseBlindFolderLister lister(game_root);
    catalogue.outcome.add(scan_custom_dds(state, lister));
    catalogue.outcome.add(list_ibd_files(state, lister));
    for (auto& path : state.ibd_files) {
        path = lister.path_on_disk(path);
    }
    catalogue.ambiguities = lister.ambiguities();
    return catalogue;
}

MessageText catalogue_message(const FoundGame& game, const Catalogue& catalogue) {
    return game_folders_message(game.root, game.discovery.source, catalogue.outcome.unread_folders,
                                catalogue.ambiguities, catalogue.outcome.truncated);
}

int list_checklist(State& state, const FoundGame& game) {
    TerminalHost host(progress_goes_to_terminal());
    if (!game.discovery.found()) {
        host.message_box(game_not_found_message(game.discovery.notes), MessageIcon::stop);
        return exit_error;
    }
    const Catalogue catalogue = read_catalogue(state, game.root);
    if (!catalogue.ok()) {
        host.message_box(catalogue_message(game, catalogue), MessageIcon::stop);
        return exit_error;
    }
    host.show_progress_window();
    const auto bound = lock_wait_bound_from_environment();
    const InstallLockHold lock(host.install_lock(), state.ibd_files, host, bound);
    if (!lock.taken()) {
        host.message_box(lock_timeout_message(lock.file(), bound), MessageIcon::stop);
        return exit_error;
    }
    OperationReport report;
    scan_ibds(state, host, report, OnFileFailure::carry_on);
    host.end_progress_line();
    if (!report.ok()) {
        host.message_box(file_failures_message(report.failures), MessageIcon::stop);
        return exit_error;
    }
    std::printf("Game folder: %s (from %s)\n", game.root.c_str(), game.discovery.source.c_str());
    for (const auto& entry : state.custom_dds) {
        std::printf("[%c] %s\n", entry.ticked ? 'x' : ' ', entry.name.c_str());
    }
    return exit_ran;
}

int run_preset(State& state, const FoundGame& game, const std::string& argument_text) {
    // The Windows program lowers with the platform's ANSI lowering; on the
    // code page 1252 that its players' texts are in, this gives the same.
    const LowerCase lower = [](std::string_view text) { return windows_1252_lower(text); };
    const bool silent = cut_command_line(argument_text, lower).silent;
    TerminalHost host(!silent && progress_goes_to_terminal(), silent);
    const auto fail_with = [&](const MessageText& cause) {
        if (!silent) {
            host.message_box(error_message(), MessageIcon::stop);
            host.message_box(cause, MessageIcon::stop);
        }
        return exit_error;
    };
    if (!game.discovery.found()) {
        return fail_with(game_not_found_message(game.discovery.notes));
    }
    const Catalogue catalogue = read_catalogue(state, game.root);
    if (!catalogue.ok()) {
        return fail_with(catalogue_message(game, catalogue));
    }
    const auto running =
        running_game_processes(game_folder_forms(game.root, game.discovery.windows_path));
    if (!running.empty()) {
        return fail_with(game_running_message(running));
    }
    return scan_commandlinE(state, host, argument_text, catalogue.outcome, lower);
}

int run(const std::vector<std::string>& words) {
    const Options options = parse_options(words);
    if (!options.error.empty()) {
        std::fprintf(stderr, "varnwick: %s (see varnwick --help)\n", options.error.c_str());
        return exit_error;
    }
    if (options.help) {
        std::fputs(usage_text().c_str(), stdout);
        return exit_ran;
    }
    if (options.version) {
        std::printf("varnwick %s\n", VARNWICK_VERSION);
        return exit_ran;
    }
    if (options.list == !options.argument_text.empty()) {
        std::fprintf(stderr, "varnwick: %s (see varnwick --help)\n",
                     options.list ? "--list takes no preset name" : "no preset name given");
        return exit_error;
    }
    State state;
    // As on Windows: a missing preset file leaves no presets, so no name matches.
    import_presetS(state, options.presets);
    const FoundGame game = find_game(options);
    return options.list ? list_checklist(state, game)
                        : run_preset(state, game, options.argument_text);
}

} // namespace
} // namespace varnwick::linux_cli

int main(int argc, char** argv) {
    try {
        return varnwick::linux_cli::run(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const std::exception& fault) {
        std::fprintf(stderr, "varnwick: internal error: %s\n", fault.what());
    }
    return varnwick::exit_error;
}
