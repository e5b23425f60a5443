#pragma once
// The single texture toggle behind a tick in the checklist.
#include "core/operation_host.h"
#include "core/state.h"
#include "ibd/binary_file.h"
#include "ibd/operation_report.h"

#include <string>

namespace varnwick {

// What a toggle met in the IBDs.
struct ToggleOutcome {
    bool named = false;      // some record named the texture
    bool suffixed = false;   // some record was put into the suffixed form
    bool made_plain = false; // some record was put into the plain form

    ToggleOutcome& operator|=(const ToggleOutcome& other);
};

// The tick handler's work once the checklist is known to be enabled: flips the
// texture of custom_dds[entry] between plain and suffixed form in every IBD.
ToggleOutcome toggle_texture(State& state, OperationHost& host, int entry, OperationReport& report,
                             OnFileFailure on_failure);

// The user has set the tick of custom_dds[entry] to `ticked`: makes it the
// current entry and flips its texture in every IBD. When no IBD could be
// brought to the tick (every write refused or failed, or a file failed before
// any reached it), the tick is taken back, so that the list never shows what
// no file holds; a texture that no IBD names keeps the tick.
void toggle_to_user_tick(State& state, OperationHost& host, int entry, bool ticked,
                         OperationReport& report, OnFileFailure on_failure);

// Flips every record of `base` in one IBD. `open` opens the file; the tests
// give files of their own.
ToggleOutcome patch_ibd_entry(const std::string& path, const std::string& base, OperationHost& host,
                              OperationReport& report, const OpenIbdFile& open = open_binary_file);

} // namespace varnwick
