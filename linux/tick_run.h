#pragma once
// The tick run: --tick and --untick set named textures in every IBD, as a
// click on their boxes in varnwick.exe's window does, without the window.
#include "core/state.h"
#include "custom/custom_scan.h"
#include "ibd/binary_file.h"
#include "ibd/install_lock.h"

#include <cstddef>
#include <string>
#include <vector>

namespace varnwick::linux_cli {

// One texture name as typed (in 1252) and the tick it asks for.
struct TickRequest {
    std::string name;
    bool ticked = true;
};

struct TickSettings {
    std::string game_folder;
    bool dry_run = false;
    bool verbose = false;
    bool quiet = false;
    bool progress_line = false; // progress drawn on standard error, a terminal
};

// The first checklist entry whose name is `name` exactly; -1 when none is.
int entry_named(const std::vector<CustomTexture>& custom_dds, const std::string& name);

// Why `name` matches no entry, naming the entry that differs from it only in
// letter case where there is one (such a name is no match, as in Presets.ini).
std::string no_such_texture_line(const std::vector<CustomTexture>& custom_dds,
                                 const std::string& name);

// Sets each requested texture, twins together, in every IBD under the
// install's lock, after the reference scan, in the order given. Nothing is
// written when some name matches no entry (exit_no_such_preset, each such
// name told), or when two requests give one texture both ticks (exit_error).
// Any file failure or fault stops the run at once, as a preset run stops
// (exit_error, with what failed and which IBDs had been changed). The
// catalogue must be complete; the caller has checked that the game is not
// running. With `quiet` nothing is printed.
// `list_ibds` lists the IBDs anew under the lock, updating `catalogue`,
// which must then be complete, as for a preset run.
int run_ticks(State& state, const std::vector<TickRequest>& requests, const TickSettings& settings,
              const OpenIbdFile& open, const IbdLister& list_ibds,
              const CatalogueOutcome& catalogue);

} // namespace varnwick::linux_cli
