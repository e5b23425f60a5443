#include "ibd/reference_scan.h"

#include "ibd/ibd_pass.h"
#include "ibd/ibd_table.h"

namespace varnwick {

namespace {

// The scan's visit of one IBD's records: only a name in the suffixed form can
// tick its entry, so the others need no look-up, and the index's look at the
// name fields passes over most of them before their names' ends are found.
class TickRecords {
public:
    TickRecords(State& state, TickIndex& index) : state_(state), index_(index) {}

    bool may_name(const char* field) const { return index_.may_tick(field); }

    void operator()(std::string_view name, TableRecord&) {
        if (!has_override_suffix(name)) {
            return;
        }
        for (int entry = index_.take_entry_ticked_by(name); entry >= 0;
             entry = index_.next_twin(entry)) {
            state_.custom_dds[static_cast<std::size_t>(entry)].ticked = true;
        }
    }

private:
    State& state_;
    TickIndex& index_;
};

} // namespace

void scan_ibd_file(const std::string& path, State& state, TickIndex& index, OperationHost& host,
                   OperationReport& report) {
    walk_ibd_table(path, host, report, TickRecords(state, index));
}

namespace {

void scan_pass(State& state, OperationHost& host, OperationReport& report,
               OnFileFailure on_failure) {
    const double window_quarter = host.bar_width(ProgressBar::progress_window_bar) / 4.0;
    TickIndex index(state.custom_dds);
    for_each_ibd(
        state.ibd_files, host, report, on_failure,
        [&](const std::string& path) { scan_ibd_file(path, state, index, host, report); },
        [&](int i, int n) { show_ibd_progress(host, i, n, 0, window_quarter); });
}

} // namespace

void scan_ibds(State& state, OperationHost& host, OperationReport& report,
               OnFileFailure on_failure) {
    host.forM_working(busy_on);
    scan_pass(state, host, report, on_failure);
    if (state.custom_dds.size() > 2) {
        host.set_current_entry(0);
    }
    host.forM_working(busy_off);
    host.redraw_checklist();
}

void rescan_ibds(State& state, OperationHost& host, OperationReport& report,
                 OnFileFailure on_failure) {
    host.forM_working(busy_on);
    for (auto& entry : state.custom_dds) {
        entry.ticked = false;
    }
    scan_pass(state, host, report, on_failure);
    host.forM_working(busy_off);
    host.redraw_checklist();
}

} // namespace varnwick
