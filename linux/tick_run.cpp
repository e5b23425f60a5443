/*
 * Turns the requested names and ticks into one pass over the install's IBDs. The names are first
 * resolved to indexes into the checklist and checked for contradictions; either check can end the
 * run before the lock is asked for. Under the lock the IBDs are listed afresh and scanned, and
 * then each request is toggled in turn, with its report folded into running totals. A failure at
 * any of these steps is kept as text in one string, which ends the loop and is told after the
 * lock's scope has closed.
 */
#include "linux/tick_run.h"

#include "core/progress.h"
#include "custom/code_page_1252.h"
#include "ibd/install_lock.h"
#include "ibd/operation_report.h"
#include "ibd/reference_scan.h"
#include "ibd/texture_index.h"
#include "ibd/texture_toggle.h"
#include "linux/run_messages.h"
#include "linux/terminal_host_linux.h"
#include "linux/windows_1252.h"
#include "presets/command_line_run.h"
#include "presets/messages.h"

#include <algorithm>
#include <exception>
#include <map>
#include <set>
#include <string_view>

namespace varnwick::linux_cli {

namespace {

std::string shown(const std::string& name) {
    std::string quoted(1, '"');
    quoted += code_page_1252_to_utf8(name);
    quoted += '"';
    return quoted;
}

// The toggles draw on the main window's bar, which a terminal has not: their
// progress goes on the line after the scan's quarter, request by request.
class TickHost final : public TerminalHost {
public:
    using TerminalHost::TerminalHost;

    // Must come before each request's toggle. While the count is still 0, as during the scan,
    // widths pass through to the base class unscaled.
    void start_request(std::size_t k, std::size_t count) {
        request_ = k;
        count_ = count;
    }
    void set_bar_width(ProgressBar bar, int width) override {
        if (bar != ProgressBar::main_bar || count_ == 0) {
            TerminalHost::set_bar_width(bar, width);
            return;
        }
        const int quarter = progress_window_bar_full_width / 4;
        // With two requests and the second half drawn, done is 1.5 main bar widths out of 2, so
        // the line stands at the quarter plus three quarters of the rest. At the end of the last
        // request done equals all, which gives the full width exactly, whatever the division by 4
        // rounded off.
        const long done = static_cast<long>(request_) * main_bar_full_width + width;
        const long all = static_cast<long>(count_) * main_bar_full_width;
        TerminalHost::set_bar_width(
            ProgressBar::progress_window_bar,
            quarter + static_cast<int>(done * (progress_window_bar_full_width - quarter) / all));
    }

private:
    std::size_t request_ = 0;
    std::size_t count_ = 0;
};

// The preset run's summary, but for what a tick run can find: every file
// already as asked, or no IBD naming the textures.
std::string tick_summary_line(const RunTally& tally, const std::string& game_folder, bool dry_run) {
    if (tally.names_written == 0) {
        return "Nothing needed a change: no IBD file names these textures in the other form "
               "(game folder: " +
               game_folder + ")";
    }
    return summary_line(tally, game_folder, dry_run);
}

} // namespace

int entry_named(const std::vector<CustomTexture>& custom_dds, const std::string& name) {
    const auto at = std::find_if(custom_dds.begin(), custom_dds.end(),
                                 [&](const CustomTexture& entry) { return entry.name == name; });
    return at == custom_dds.end() ? -1 : static_cast<int>(at - custom_dds.begin());
}

std::string no_such_texture_line(const std::vector<CustomTexture>& custom_dds,
                                 const std::string& name) {
    // Asked only after the exact comparison has failed, so an entry equal in lower case differs in
    // case alone. This holds for accented letters too: 0xC9 and 0xE9 meet as 0xE9. The first such
    // entry is the one named.
    const std::string lowered = windows_1252_lower(name);
    for (const auto& entry : custom_dds) {
        if (windows_1252_lower(entry.name) == lowered) {
            return "no custom texture named " + shown(name) + ": " + shown(entry.name) +
                   " differs from it in letter case, and names must match exactly";
        }
    }
    return "no custom texture named " + shown(name) + " (varnwick --list prints them)";
}

int run_ticks(State& state, const std::vector<TickRequest>& requests, const TickSettings& settings,
              const OpenIbdFile& open, const IbdLister& list_ibds,
              const CatalogueOutcome& catalogue) {
    TickHost host(settings.progress_line && !settings.quiet, settings.quiet);
    const auto tell = [&](std::FILE* out, const std::string& text) {
        if (!settings.quiet) {
            host.print_line(out, text);
        }
    };
    // Runs parallel to the requests: entries[k] is the checklist index for requests[k], or -1. The
    // loop goes on after a miss, so that one run tells every wrong name.
    std::vector<int> entries;
    bool unmatched = false;
    for (const auto& request : requests) {
        entries.push_back(entry_named(state.custom_dds, request.name));
        if (entries.back() < 0) {
            unmatched = true;
            tell(stderr, "varnwick: " + no_such_texture_line(state.custom_dds, request.name));
        }
    }
    // Must return before the loops below, which use the entries as indexes: a -1 cast to
    // std::size_t would point far outside the checklist.
    if (unmatched) {
        return exit_no_such_preset;
    }
    // Twins carry one tick: a texture cannot be asked for with both.
    std::map<std::string_view, std::size_t> by_base;
    for (std::size_t k = 0; k < requests.size(); ++k) {
        const std::string_view base =
            base_name(state.custom_dds[static_cast<std::size_t>(entries[k])].name);
        // A base name met again leaves the first request's number in the map, and later ones are
        // compared with that. This suffices, since any request that got past here agrees with the
        // first. Asking for the same tick twice passes; on, on, off for one texture stops at the
        // third.
        const auto [at, first] = by_base.emplace(base, k);
        if (!first && requests[at->second].ticked != requests[k].ticked) {
            const std::string& other = requests[at->second].name;
            tell(stderr,
                 "varnwick: " + (other == requests[k].name
                                     ? shown(other) + " is named by both --tick and --untick"
                                     : shown(other) + " and " + shown(requests[k].name) +
                                           " are one texture: it cannot be both ticked and "
                                           "unticked"));
            return exit_error;
        }
    }

    OperationReport report;
    std::vector<std::string> changed_ibds;
    std::size_t names_written = 0;
    // Adds the current report to the run's totals, so it must run once per report: a second call
    // would count the names again.
    const auto take_changes = [&] {
        for (std::size_t i = 0; i < report.changed_ibds.size(); ++i) {
            const std::string& path = report.changed_ibds[i];
            // Two requests may write to the same IBD. If each writes 3 names there, the list gains
            // one path and the count goes up by 6.
            if (std::find(changed_ibds.begin(), changed_ibds.end(), path) == changed_ibds.end()) {
                changed_ibds.push_back(path);
            }
            names_written += report.names_written_in[i];
            if (settings.verbose) {
                tell(stderr, "varnwick: " + ibd_names_changed_line(report.names_written_in[i], path,
                                                                   settings.dry_run));
            }
        }
        if (!report.refused_names.empty()) {
            tell(stdout, refused_names_text(report.refused_names));
        }
    };
    std::string what_failed;
    RunTally tally;
    try {
        host.show_progress_window();
        const auto bound = lock_wait_bound_from_environment();
        InstallLockHold lock(host.install_lock(), list_ibds, host, bound);
        // Every IBD written is one this run holds, also where the Maps folder
        // was replaced meanwhile.
        const OpenIbdFile open_held = writes_only_to_held_files(lock, open);
        // `catalogue` refers to what the listing under the lock has updated, so it can be judged
        // only from here on. The fresh list goes into the state first, because the check and the
        // scan both take the state.
        if (!lock.taken()) {
            what_failed = lock_timeout_text(lock.file(), bound);
        } else if (state.ibd_files = lock.ibd_files(); !catalogue_complete(state, catalogue)) {
            what_failed = catalogue_failure_text(state.game_root, catalogue.unread_folders,
                                                 catalogue.truncated);
        } else {
            scan_ibds(state, host, report, OnFileFailure::stop);
            if (!report.ok()) {
                what_failed = ibd_failure_text(report.failures.front());
            }
        }
        // A failed lock, listing or scan leaves its text here, and then no request is begun; a
        // failed request likewise keeps the later ones from starting.
        for (std::size_t k = 0; k < requests.size() && what_failed.empty(); ++k) {
            report = OperationReport{};
            host.start_request(k, requests.size());
            const std::size_t written_before = names_written;
            toggle_to_user_tick(state, host, entries[k], requests[k].ticked, report,
                                OnFileFailure::stop, open_held);
            // Taken before the report is checked for failure, so that IBDs changed by a request
            // that then failed still appear in the failure message.
            take_changes();
            // A texture counts where its records were written, in the form
            // asked for; twins share one base name, and so one count.
            if (names_written > written_before) {
                auto& turned = requests[k].ticked ? tally.turned_on : tally.turned_off;
                const std::string base(
                    base_name(state.custom_dds[static_cast<std::size_t>(entries[k])].name));
                if (std::find(turned.begin(), turned.end(), base) == turned.end()) {
                    turned.push_back(base);
                }
            }
            if (!report.ok()) {
                what_failed = ibd_failure_text(report.failures.front());
            }
        }
        // The last write is done, so other runs need not wait for the sorting and the messages.
        lock.release();
        std::sort(tally.turned_on.begin(), tally.turned_on.end());
        std::sort(tally.turned_off.begin(), tally.turned_off.end());
    } catch (const std::exception& fault) {
        what_failed = fault_text(fault.what());
    } catch (...) {
        what_failed = fault_text("unknown fault");
    }
    if (!what_failed.empty()) {
        if (settings.dry_run) {
            tell(stderr, terminal_text(what_failed) + "\n" + dry_run_line());
        } else {
            tell(stderr, terminal_text(run_failure_message(what_failed, changed_ibds).text));
        }
        return exit_error;
    }
    tally.ibds_synced = true;
    tally.names_written = names_written;
    tally.ibds_changed = changed_ibds.size();
    if (settings.verbose) {
        for (const auto& line : textures_named_lines(tally, settings.dry_run)) {
            tell(stderr, "varnwick: " + line);
        }
    }
    tell(stdout, tick_summary_line(tally, settings.game_folder, settings.dry_run));
    if (settings.dry_run) {
        tell(stdout, dry_run_line());
    }
    return exit_ran;
}

} // namespace varnwick::linux_cli
