#pragma once
// The Linux program's preset run on a terminal: what it tells after each
// preset, on a failure and at the end, in its own words.
#include "core/state.h"
#include "linux/preset_search.h"
#include "linux/terminal_host_linux.h"
#include "presets/command_line.h"

#include <set>
#include <string>

namespace varnwick::linux_cli {

struct RunSettings {
    PresetFileChoice preset_file;
    std::string game_folder;
    bool dry_run = false;
    bool verbose = false;
};

class RunHost final : public TerminalHost {
public:
    // `state` and `lower` are the run's own, read when a preset is done.
    RunHost(bool progress_line, bool silent, const State& state, LowerCase lower,
            RunSettings settings)
        : TerminalHost(progress_line, silent), state_(state), lower_(std::move(lower)),
          settings_(std::move(settings)) {}

    // The preset's line on standard output, and on standard error a warning
    // for each of its texture lines that names no custom texture, once for
    // all entries of its name (and with --verbose the name fields of each IBD).
    void tell_preset_done(std::string_view argument_text, const PresetDone& done) override;
    // The failure's own text on standard error; the Windows program's error
    // text only for a typing error, which it fits.
    void tell_failure(const std::string& what_failed,
                      const std::vector<std::string>& changed_ibds) override;
    // Why no preset was found, on standard error, with the preset file's
    // place as the search chose it.
    void tell_no_such_preset(const std::string& name_text, const State& state) override;
    // The summary on standard output, when some preset was processed.
    void tell_run_done(const RunTally& tally) override;
    // The program looked for the game's processes before the run: a file
    // that could not be handled is not the running game's doing, unless a
    // dry run found the game and went ahead.
    GameAdvice game_advice() const override {
        return game_running_ ? GameAdvice::may_be_running : GameAdvice::checked_not_running;
    }
    void go_ahead_while_game_runs() { game_running_ = true; }

private:
    void note(const std::string& text) { print_line(stderr, "varnwick: " + text); }

    const State& state_;
    LowerCase lower_;
    RunSettings settings_;
    std::set<std::string> warned_presets_;
    bool game_running_ = false;
};

} // namespace varnwick::linux_cli
