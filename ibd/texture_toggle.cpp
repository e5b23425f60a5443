#include "ibd/texture_toggle.h"

#include "core/progress.h"
#include "ibd/ibd_pass.h"
#include "ibd/ibd_table.h"
#include "ibd/name_start.h"
#include "ibd/texture_index.h"

namespace varnwick {

ToggleOutcome& ToggleOutcome::operator|=(const ToggleOutcome& other) {
    named = named || other.named;
    suffixed = suffixed || other.suffixed;
    made_plain = made_plain || other.made_plain;
    return *this;
}

namespace {

// The toggle's visit of one IBD's records. Only the records whose names begin
// like the base are compared in full: the others, nearly all of them, are
// passed over before their names' ends are found.
class FlipRecords {
public:
    FlipRecords(const std::string& base, ToggleOutcome& outcome)
        : base_(base), suffixed_(base + std::string(override_suffix)), start_(base),
          outcome_(outcome) {}

    bool may_name(const char* field) const { return start_.begins(field); }

    void operator()(std::string_view name, TableRecord& record) {
        if (name == base_) {
            outcome_.named = true;
            record.write_suffixed_name(base_);
        } else if (name == suffixed_) {
            outcome_.named = true;
            record.write_plain_name(base_);
        }
    }

private:
    const std::string& base_;
    const std::string suffixed_;
    const NameStart start_;
    ToggleOutcome& outcome_;
};

} // namespace

ToggleOutcome patch_ibd_entry(const std::string& path, const std::string& base, OperationHost& host,
                              OperationReport& report, const OpenIbdFile& open) {
    ToggleOutcome outcome;
    if (base.empty()) {
        return outcome; // such an entry names no record
    }
    // Brought counts only names that reached the file: a write is made once
    // the walk is done with its block, and it may fail there.
    const WrittenNames written =
        walk_ibd_table(path, host, report, FlipRecords(base, outcome), open);
    outcome.suffixed = written.suffixed > 0;
    outcome.made_plain = written.made_plain > 0;
    return outcome;
}

ToggleOutcome toggle_texture(State& state, OperationHost& host, int entry, OperationReport& report,
                             OnFileFailure on_failure) {
    host.forM_working(busy_on);
    ToggleOutcome outcome;
    const bool listed = entry >= 0 && static_cast<std::size_t>(entry) < state.custom_dds.size();
    const std::string base(
        listed ? base_name(state.custom_dds[static_cast<std::size_t>(entry)].name) : "");
    for_each_ibd(
        state.ibd_files, host, report, on_failure,
        [&](const std::string& path) { outcome |= patch_ibd_entry(path, base, host, report); },
        [&](int i, int n) {
            host.set_bar_width(ProgressBar::main_bar, progress_width(0, main_bar_full_width, i, n));
        });
    host.forM_working(busy_off);
    return outcome;
}

void toggle_to_user_tick(State& state, OperationHost& host, int entry, bool ticked,
                         OperationReport& report, OnFileFailure on_failure) {
    auto& texture = state.custom_dds.at(static_cast<std::size_t>(entry));
    texture.ticked = ticked;
    host.set_current_entry(entry);
    const ToggleOutcome outcome = toggle_texture(state, host, entry, report, on_failure);
    const bool brought = ticked ? outcome.suffixed : outcome.made_plain;
    if (!brought && (outcome.named || !report.ok())) {
        texture.ticked = !ticked;
    }
}

} // namespace varnwick
