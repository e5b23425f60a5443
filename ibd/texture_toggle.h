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
    bool in_form = false;    // some record already had the form asked for
    bool suffixed = false;   // some record was put into the suffixed form
    bool made_plain = false; // some record was put into the plain form

    ToggleOutcome& operator|=(const ToggleOutcome& other);
};

// The tick handler's work once the checklist is known to be enabled: brings
// every record of the texture of custom_dds[entry], in every IBD, to the form
// that the entry's tick asks for (suffixed when ticked, plain when not). A
// record already in that form is not written, so IBDs that disagreed among
// themselves all end in the one form, and an IBD that already agrees is not
// opened for writing.
ToggleOutcome toggle_texture(State& state, OperationHost& host, int entry, OperationReport& report,
                             OnFileFailure on_failure, const OpenIbdFile& open = open_binary_file);

// The user has set the tick of custom_dds[entry] to `ticked`: gives it and its
// twins that tick, makes it the current entry and brings its texture to that
// form in every IBD. When no IBD holds the texture in that form afterwards
// (every write refused or failed, or a file failed before any reached it),
// the tick is taken back from the entry and its twins, so that the list never
// shows what no file holds; a texture that no IBD names keeps the tick.
void toggle_to_user_tick(State& state, OperationHost& host, int entry, bool ticked,
                         OperationReport& report, OnFileFailure on_failure,
                         const OpenIbdFile& open = open_binary_file);

// Brings every record of `base` in one IBD to the suffixed form (`suffixed`)
// or to the plain form; a record already in it is left alone. `open` opens
// the file; the tests give files of their own.
ToggleOutcome patch_ibd_entry(const std::string& path, const std::string& base, bool suffixed,
                              OperationHost& host, OperationReport& report,
                              const OpenIbdFile& open = open_binary_file);

} // namespace varnwick
