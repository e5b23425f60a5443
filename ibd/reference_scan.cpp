#include "ibd/reference_scan.h"

#include "app/progress.h"
#include "ibd/ibd_pass.h"
#include "ibd/ibd_table.h"

#include <vector>

namespace varnwick {

void scan_ibd_file(const std::string& path, State& state, const TextureIndex& index,
                   OperationHost& host, OperationReport& report) {
    // referenced_dds stays the list the window keeps; `seen` answers for it.
    std::vector<bool> seen(index.name_count());
    walk_ibd_table(path, host, report, [&](std::string_view name, TableRecord&) {
        const NameMatches found = index.find(name);
        if (found.entries.empty() || seen[found.name]) {
            return;
        }
        seen[found.name] = true;
        state.referenced_dds.emplace_back(name);
        // The form of the record against that first entry decides, so that an
        // entry whose own base name holds "__overriden" is not ticked for a
        // record that names it in the plain form.
        const TextureMatch first = found.entries.front();
        if (first.suffixed) {
            state.custom_dds[static_cast<std::size_t>(first.entry)].ticked = true;
        }
    });
}

void scan_ibds(State& state, OperationHost& host, OperationReport& report,
               OnFileFailure on_failure) {
    host.forM_working(1);
    const double window_quarter = host.bar_width(ProgressBar::progress_window_bar) / 4.0;
    const TextureIndex index(state.custom_dds);
    for_each_ibd(
        state.ibd_files, host, report, on_failure,
        [&](const std::string& path) {
            state.referenced_dds.clear();
            scan_ibd_file(path, state, index, host, report);
        },
        [&](int i, int n) {
            if (host.main_window_visible()) {
                host.set_bar_width(ProgressBar::main_bar,
                                   progress_width(0, main_bar_full_width, i, n));
            } else {
                host.set_bar_width(ProgressBar::progress_window_bar,
                                   progress_width(0, window_quarter, i, n));
            }
        });
    if (state.custom_dds.size() > 2) {
        host.set_current_entry(0);
    }
    host.forM_working(0);
    host.redraw_checklist();
}

} // namespace varnwick
