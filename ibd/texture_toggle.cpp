/*
 * Brings the records of one texture to the suffixed or the plain form across a list of IBDs, and
 * settles which tick the checklist shows afterwards. toggle_to_user_tick sets the ticks first,
 * because toggle_texture reads the wanted form from the entry's tick before it hands each IBD to
 * patch_ibd_entry. There SetRecords matches and rewrites records during the walk. The findings are
 * merged into one ToggleOutcome, from which toggle_to_user_tick decides whether the tick stays.
 */
#include "ibd/texture_toggle.h"

#include "core/progress.h"
#include "ibd/ibd_pass.h"
#include "ibd/ibd_table.h"
#include "ibd/name_start.h"
#include "ibd/texture_index.h"
#include "ibd/twins.h"

namespace varnwick {

ToggleOutcome& ToggleOutcome::operator|=(const ToggleOutcome& other) {
    named = named || other.named;
    in_form = in_form || other.in_form;
    suffixed = suffixed || other.suffixed;
    made_plain = made_plain || other.made_plain;
    return *this;
}

namespace {

// The toggle's visit of one IBD's records. Only the records whose names begin
// like the base are compared in full: the others, nearly all of them, are
// passed over before their names' ends are found.
class SetRecords {
public:
    SetRecords(const std::string& base, bool suffixed, ToggleOutcome& outcome)
        : base_(base), suffixed_name_(base + std::string(override_suffix)), start_(base),
          suffixed_(suffixed), outcome_(outcome) {}

    // Has to let both forms through, which works because both begin with the base. The full
    // compare is still needed: "wallpaper" begins like "wall" too.
    bool may_name(const char* field) const { return start_.begins(field); }

    void operator()(std::string_view name, TableRecord& record) {
        const bool plain = name == base_;
        if (!plain && name != suffixed_name_) {
            return;
        }
        // Set before any write, so that a texture whose writes all fail still counts as named and
        // its tick can be taken back.
        outcome_.named = true;
        // The two flags differ when the record already has the form asked for: with base "wall"
        // and suffixed_ true, "wall__overriden" gives false != true and is left alone, while
        // "wall" gives true != true and takes the suffix.
        if (plain != suffixed_) {
            outcome_.in_form = true;
        } else if (suffixed_) {
            record.write_suffixed_name(base_);
        } else {
            record.write_plain_name(base_);
        }
    }

private:
    const std::string& base_;
    const std::string suffixed_name_;
    const NameStart start_;
    const bool suffixed_;
    ToggleOutcome& outcome_;
};

} // namespace

ToggleOutcome patch_ibd_entry(const std::string& path, const std::string& base, bool suffixed,
                              OperationHost& host, OperationReport& report,
                              const OpenIbdFile& open) {
    ToggleOutcome outcome;
    if (base.empty()) {
        return outcome; // such an entry names no record
    }
    // Brought counts only names that reached the file: a write is made once
    // the walk is done with its block, and it may fail there.
    const WrittenNames written =
        walk_ibd_table(path, host, report, SetRecords(base, suffixed, outcome), open);
    outcome.suffixed = written.suffixed > 0;
    outcome.made_plain = written.made_plain > 0;
    return outcome;
}

ToggleOutcome toggle_texture(State& state, OperationHost& host, int entry, OperationReport& report,
                             OnFileFailure on_failure, const OpenIbdFile& open) {
    host.forM_working(busy_on);
    ToggleOutcome outcome;
    const bool listed = entry >= 0 && static_cast<std::size_t>(entry) < state.custom_dds.size();
    const CustomTexture* texture =
        listed ? &state.custom_dds[static_cast<std::size_t>(entry)] : nullptr;
    // An entry outside the list gives an empty base, for which patch_ibd_entry returns before it
    // starts a walk.
    const std::string base(texture != nullptr ? base_name(texture->name) : "");
    const bool suffixed = texture != nullptr && texture->ticked;
    for_each_ibd(
        state.ibd_files, host, report, on_failure,
        [&](const std::string& path) {
            outcome |= patch_ibd_entry(path, base, suffixed, host, report, open);
        },
        [&](int i, int n) {
            host.set_bar_width(ProgressBar::main_bar, progress_width(0, main_bar_full_width, i, n));
        });
    host.forM_working(busy_off);
    return outcome;
}

void toggle_to_user_tick(State& state, OperationHost& host, int entry, bool ticked,
                         OperationReport& report, OnFileFailure on_failure,
                         const OpenIbdFile& open) {
    const auto index = static_cast<std::size_t>(entry);
    tick_with_twins(state.custom_dds, index, ticked);
    host.set_current_entry(entry);
    const ToggleOutcome outcome = toggle_texture(state, host, entry, report, on_failure, open);
    const bool brought = outcome.in_form || (ticked ? outcome.suffixed : outcome.made_plain);
    // Nothing was brought. If the texture was named, its writes failed; if not, a failure in the
    // report means that an IBD not fully read may have held it. Without either, no IBD names the
    // texture and the tick stays.
    if (!brought && (outcome.named || !report.ok())) {
        tick_with_twins(state.custom_dds, index, !ticked);
    }
}

} // namespace varnwick
