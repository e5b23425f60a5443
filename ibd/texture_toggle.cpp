#include "ibd/texture_toggle.h"

#include "app/progress.h"
#include "ibd/ibd_pass.h"
#include "ibd/ibd_table.h"
#include "ibd/texture_index.h"

namespace varnwick {

void patch_ibd_entry(const std::string& path, const std::string& base, OperationHost& host,
                     OperationReport& report) {
    if (base.empty()) {
        return; // such an entry names no record
    }
    const std::string suffixed = base + std::string(override_suffix);
    walk_ibd_table(path, host, report, [&](std::string_view name, TableRecord& record) {
        if (name == base) {
            record.write_suffixed_name(base);
        } else if (name == suffixed) {
            record.write_plain_name(base);
        }
    });
}

void toggle_texture(State& state, OperationHost& host, int entry, OperationReport& report,
                    OnFileFailure on_failure) {
    host.forM_working(1);
    const bool listed = entry >= 0 && static_cast<std::size_t>(entry) < state.custom_dds.size();
    const std::string base =
        listed ? base_name(state.custom_dds[static_cast<std::size_t>(entry)].name) : std::string();
    for_each_ibd(
        state.ibd_files, host, report, on_failure,
        [&](const std::string& path) { patch_ibd_entry(path, base, host, report); },
        [&](int i, int n) {
            host.set_bar_width(ProgressBar::main_bar, progress_width(0, main_bar_full_width, i, n));
        });
    host.forM_working(0);
}

} // namespace varnwick
