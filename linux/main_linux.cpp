// The Linux program: the Windows program's command-line mode on the same
// portable core, with the boxes printed and the game found the Linux way.
#include "catalogue/game_discovery.h"
#include "catalogue/ibd_list.h"
#include "catalogue/original_dds.h"
#include "custom/case_blind_folder_lister.h"
#include "custom/code_page_1252.h"
#include "custom/custom_scan.h"
#include "ibd/dry_run_file.h"
#include "ibd/reference_scan.h"
#include "linux/linux_messages.h"
#include "linux/list_line.h"
#include "linux/options.h"
#include "linux/output_streams_linux.h"
#include "linux/preset_file_linux.h"
#include "linux/proc_scan_linux.h"
#include "linux/run_host.h"
#include "linux/run_messages.h"
#include "linux/terminal_host_linux.h"
#include "linux/tick_run.h"
#include "linux/windows_1252.h"
#include "presets/command_line_run.h"
#include "presets/messages.h"
#include "terminal/terminal_checklist_linux.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <optional>
#include <string>
#include <vector>

namespace varnwick::linux_cli {
namespace {

// An unset variable gives the empty string, the same as one set to nothing, so the search has one
// case to handle. Building a std::string from the null that getenv returns would be undefined
// behaviour.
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
    game.discovery = discover_game({environment(game_folder_variable), environment("WINEPREFIX"),
                                    environment("HOME"), options.game});
    game.root = game.discovery.folder.string();
    while (game.root.size() > 1 && game.root.back() == '/') {
        game.root.pop_back();
    }
    return game;
}

struct Catalogue {
    CatalogueOutcome textures; // of the custom texture scan
    CatalogueOutcome outcome;  // of that scan and of the last listing of the IBDs
    std::vector<std::string> ambiguities;
    std::vector<std::string> unopenable_ibds; // as shown: varnwick.exe could not open them either
    std::vector<std::string> passed_over;     // names with a backslash
    std::vector<std::string> game_named;      // on disk: left out for a name of the game's own

    bool ok() const {
        return outcome.unread_folders.empty() && ambiguities.empty() && !outcome.truncated &&
               unopenable_ibds.empty();
    }
};

// The core spells its paths in 1252 with backslashes; the files are opened
// by their paths on disk. Gives back those that varnwick.exe could not open.
std::vector<std::string> take_paths_on_disk(const CaseBlindFolderLister& lister,
                                            std::vector<std::string>& paths) {
    std::vector<std::string> unopenable;
    for (auto& path : paths) {
        const PathOnDisk on_disk = lister.path_on_disk(path);
        if (!on_disk.opens) {
            unopenable.push_back(on_disk.path);
        }
        path = on_disk.path;
    }
    return unopenable;
}

// The start-up steps of the Windows program that read the game's folders.
Catalogue read_catalogue(State& state, const std::string& game_root) {
    Catalogue catalogue;
    state.game_root = game_root;
    load_original_dds_names(state);
    CaseBlindFolderLister lister(game_root);
    catalogue.textures = scan_custom_dds(state, lister);
    catalogue.outcome = catalogue.textures;
    catalogue.outcome.add(list_ibd_files(state, lister));
    catalogue.unopenable_ibds = take_paths_on_disk(lister, state.ibd_files);
    for (const auto& file : catalogue.outcome.game_named) {
        catalogue.game_named.push_back(
            lister.path_on_disk(game_root + std::string(file.folder) + "\\" + file.name).path);
    }
    catalogue.ambiguities = lister.ambiguities();
    catalogue.passed_over = lister.passed_over();
    return catalogue;
}

// The IBDs listed anew while the run takes the lock, as read_catalogue lists
// them; the last listing's failures replace those of the one before.
std::vector<std::string> relist_ibds(const std::string& game_root, Catalogue& catalogue) {
    CaseBlindFolderLister lister(game_root);
    std::vector<std::string> paths;
    catalogue.outcome = catalogue.textures;
    catalogue.outcome.add(list_ibd_files(game_root, lister, paths));
    for (const auto& path : take_paths_on_disk(lister, paths)) {
        catalogue.outcome.unread_folders.push_back(
            {path, "varnwick.exe could not open a file of this name"});
    }
    return paths;
}

void note_passed_over(const Catalogue& catalogue, bool silent) {
    if (!silent && !catalogue.passed_over.empty()) {
        std::fputs(passed_over_note(catalogue.passed_over).c_str(), stderr);
    }
}

MessageText catalogue_message(const FoundGame& game, const Catalogue& catalogue) {
    if (!catalogue.unopenable_ibds.empty() && catalogue.outcome.unread_folders.empty() &&
        catalogue.ambiguities.empty()) {
        return unopenable_ibds_message(catalogue.unopenable_ibds);
    }
    return game_folders_message(game.root, game.discovery.source, catalogue.outcome.unread_folders,
                                catalogue.ambiguities, catalogue.outcome.truncated);
}

std::string game_folder_line(const FoundGame& game) {
    return "Game folder: " + game.root + " (from " + game.discovery.source + ")";
}

void print_error(const std::string& text) {
    std::fprintf(stderr, "varnwick: %s\n", text.c_str());
}

// The Windows program's lowering: the platform's ANSI lowering, which on the
// code page 1252 that its players' texts are in gives the same.
const LowerCase lower = [](std::string_view text) { return windows_1252_lower(text); };

int list_checklist(State& state, const FoundGame& game, const PresetFileChoice& preset_file,
                   bool verbose) {
    TerminalHost host(progress_goes_to_terminal());
    if (!game.discovery.found()) {
        host.message_box(game_not_found_message(game.discovery), MessageIcon::stop);
        return exit_error;
    }
    const Catalogue catalogue = read_catalogue(state, game.root);
    note_passed_over(catalogue, false);
    if (verbose) {
        std::fputs(game_named_note(catalogue.game_named).c_str(), stderr);
    }
    if (!catalogue.ok()) {
        host.message_box(catalogue_message(game, catalogue), MessageIcon::stop);
        return exit_error;
    }
    host.show_progress_window();
    const auto bound = lock_wait_bound_from_environment();
    Catalogue relisted = catalogue;
    InstallLockHold lock(
        host.install_lock(), [&] { return relist_ibds(game.root, relisted); }, host, bound);
    if (!lock.taken()) {
        host.message_box(lock_timeout_message(lock.file(), bound), MessageIcon::stop);
        return exit_error;
    }
    state.ibd_files = lock.ibd_files();
    if (!relisted.ok()) {
        host.message_box(catalogue_message(game, relisted), MessageIcon::stop);
        return exit_error;
    }
    OperationReport report;
    scan_ibds(state, host, report, OnFileFailure::carry_on);
    // The list may be read through a pager: another run need not wait for it.
    lock.release();
    host.end_progress_line();
    if (!report.ok()) {
        host.message_box(file_failures_message(report.failures), MessageIcon::stop);
        return exit_error;
    }
    std::printf("%s\n", game_folder_line(game).c_str());
    if (!game.discovery.proton_prefix.empty()) {
        std::printf("%s\n", proton_prefix_line(game.discovery.proton_prefix).c_str());
    }
    std::printf("%s\n", preset_file_line(preset_file).c_str());
    for (const auto& entry : state.custom_dds) {
        std::printf("%s\n", list_line(entry).c_str());
    }
    return exit_ran;
}

int list_presets(const State& state, const PresetFileChoice& preset_file) {
    if (preset_file.path.empty()) {
        print_error(preset_file_line(preset_file));
        return exit_no_such_preset;
    }
    for (const auto& name : state.preset_names) {
        std::printf("%s\n", code_page_1252_to_utf8(name).c_str());
    }
    return exit_ran;
}

// The processes of the game that run now: a run that writes waits for none.
std::vector<RunningProcess> game_processes(const FoundGame& game) {
    return running_game_processes(game_folder_forms(game.root, game.discovery.windows_path));
}

// A dry run writes nothing, so it goes ahead beside the running game, and
// says so unless quiet.
void note_dry_run_beside_game(const std::vector<RunningProcess>& running, bool quiet) {
    if (!running.empty() && !quiet) {
        print_error(dry_run_while_game_runs_line(running));
    }
}

int run_preset(State& state, const FoundGame& game, const Options& options,
               const PresetFileChoice& preset_file, bool silent) {
    RunHost host(!silent && progress_goes_to_terminal(), silent, state, lower,
                 {preset_file, game.root, options.dry_run, options.verbose});
    // Every failure before the run prints only its own cause.
    const auto fail_with = [&](const MessageText& cause) {
        if (!silent) {
            host.message_box(cause, MessageIcon::stop);
        }
        return exit_error;
    };
    if (!game.discovery.found()) {
        return fail_with(game_not_found_message(game.discovery));
    }
    Catalogue catalogue = read_catalogue(state, game.root);
    note_passed_over(catalogue, silent);
    if (!catalogue.ok()) {
        return fail_with(catalogue_message(game, catalogue));
    }
    const auto running = game_processes(game);
    if (!running.empty() && !options.dry_run) {
        return fail_with(game_running_message(running));
    }
    if (!running.empty()) {
        host.go_ahead_while_game_runs();
        note_dry_run_beside_game(running, silent);
    }
    DryRunFiles dry_run_files;
    return scan_commandlinE(
        state, host, options.argument_text, catalogue.outcome,
        [&] { return relist_ibds(game.root, catalogue); }, lower,
        options.dry_run ? dry_run_files.opener() : OpenIbdFile(open_binary_file));
}

// --tick and --untick: the preset run's checks, then the textures set.
int tick_textures(State& state, const FoundGame& game, const Options& options) {
    const bool quiet = options.quiet;
    const auto fail_with = [&](const MessageText& cause) {
        if (!quiet) {
            TerminalHost(false).message_box(cause, MessageIcon::stop);
        }
        return exit_error;
    };
    if (!game.discovery.found()) {
        return fail_with(game_not_found_message(game.discovery));
    }
    Catalogue catalogue = read_catalogue(state, game.root);
    note_passed_over(catalogue, quiet);
    if (!catalogue.ok()) {
        return fail_with(catalogue_message(game, catalogue));
    }
    const auto running = game_processes(game);
    if (!running.empty() && !options.dry_run) {
        return fail_with(game_running_message(running));
    }
    note_dry_run_beside_game(running, quiet);
    std::vector<TickRequest> requests;
    for (const auto& name : options.tick_names) {
        requests.push_back({argument_text_in_1252(name), true});
    }
    for (const auto& name : options.untick_names) {
        requests.push_back({argument_text_in_1252(name), false});
    }
    DryRunFiles dry_run_files;
    return run_ticks(
        state, requests,
        {game.root, options.dry_run, options.verbose, quiet, progress_goes_to_terminal()},
        options.dry_run ? dry_run_files.opener() : OpenIbdFile(open_binary_file),
        [&] { return relist_ibds(game.root, catalogue); }, catalogue.outcome);
}

// --checklist: the catalogue read as for --list, then the checklist in the
// terminal, which scans and writes under the lock per operation.
int open_checklist(State& state, const FoundGame& game, const PresetFileChoice& preset_file) {
    if (const std::string why = terminal::terminal_unfit_reason(); !why.empty()) {
        print_error(why);
        return exit_error;
    }
    TerminalHost host(false);
    if (!game.discovery.found()) {
        host.message_box(game_not_found_message(game.discovery), MessageIcon::stop);
        return exit_error;
    }
    Catalogue catalogue = read_catalogue(state, game.root);
    note_passed_over(catalogue, false);
    if (!catalogue.ok()) {
        host.message_box(catalogue_message(game, catalogue), MessageIcon::stop);
        return exit_error;
    }
    terminal::ChecklistSetup setup;
    setup.game_line = game_folder_line(game);
    setup.preset_line = preset_file_line(preset_file);
    setup.list_ibds = [&] { return relist_ibds(game.root, catalogue); };
    setup.unread_folders = [&] { return catalogue.outcome.unread_folders; };
    setup.why_not_write = [&game]() -> std::optional<MessageText> {
        const auto running = game_processes(game);
        if (running.empty()) {
            return std::nullopt;
        }
        return game_running_message(running);
    };
    setup.lower = lower;
    return terminal::run_checklist(state, setup);
}

// With --verbose: how the game and the preset file were found.
void tell_where(const FoundGame& game, const PresetFileChoice& preset_file) {
    for (const auto& note : game.discovery.notes) {
        print_error(note);
    }
    if (game.discovery.found()) {
        print_error(game_folder_line(game));
    }
    print_error(preset_file_line(preset_file));
}

int run(const std::vector<std::string>& words) {
    Options options = parse_options(words);
    if (!options.error.empty()) {
        print_error(options.error + " (see varnwick --help)");
        return exit_error;
    }
    // The words typed in a UTF-8 terminal, as Wine hands them to varnwick.exe.
    options.argument_text = argument_text_in_1252(options.argument_text);
    if (options.task == Task::help) {
        std::fputs(usage_text().c_str(), stdout);
        return exit_ran;
    }
    if (options.task == Task::version) {
        std::printf("varnwick %s\n", VARNWICK_VERSION);
        return exit_ran;
    }
    State state;
    const PresetFileChoice preset_file = choose_preset_file(
        options.presets, preset_places(environment("XDG_CONFIG_HOME"), environment("HOME")));
    if (const std::string reason = read_preset_file(state, preset_file); !reason.empty()) {
        print_error(unreadable_preset_file_line(preset_file, reason));
        return exit_error;
    }
    if (options.task == Task::list_presets) {
        return list_presets(state, preset_file);
    }
    const FoundGame game = find_game(options);
    // "silent" prints nothing, the notes asked for with --verbose neither.
    const bool silent = (options.task == Task::run_preset &&
                         cut_command_line(options.argument_text, lower).silent) ||
                        options.quiet;
    if (options.verbose && !silent) {
        tell_where(game, preset_file);
    }
    if (options.task == Task::tick) {
        return tick_textures(state, game, options);
    }
    if (options.task == Task::checklist) {
        return open_checklist(state, game, preset_file);
    }
    return options.task == Task::list ? list_checklist(state, game, preset_file, options.verbose)
                                      : run_preset(state, game, options, preset_file, silent);
}

} // namespace
} // namespace varnwick::linux_cli

int main(int argc, char** argv) {
    varnwick::linux_cli::guard_standard_streams();
    int exit_code = varnwick::exit_error;
    try {
        exit_code = varnwick::linux_cli::run(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const std::exception& fault) {
        std::fprintf(stderr, "varnwick: internal error: %s\n", fault.what());
    }
    return varnwick::linux_cli::finish_output(exit_code);
}
