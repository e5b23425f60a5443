#include "presets/preset_run.h"

#include "core/progress.h"
#include "ibd/ibd_pass.h"
#include "ibd/ibd_sync.h"
#include "ibd/texture_index.h"

#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace varnwick {

namespace {

constexpr std::string_view closing_line = "}";
constexpr std::string_view all_on_line = "*";
constexpr std::string_view all_off_line = "xbrick";

void tick_all(State& state, bool ticked) {
    for (auto& entry : state.custom_dds) {
        entry.ticked = ticked;
    }
}

// A texture line acts on every entry of that exact name and on their twins,
// which share its base name: the map of the entries by base name saves a
// search of the checklist per line.
using EntriesByBase = std::unordered_map<std::string_view, std::vector<std::size_t>>;

EntriesByBase entries_by_base(const std::vector<CustomTexture>& custom_dds) {
    EntriesByBase by_base;
    for (std::size_t i = 0; i < custom_dds.size(); ++i) {
        by_base[base_name(custom_dds[i].name)].push_back(i);
    }
    return by_base;
}

// The entries a texture line acts on: none unless some entry is named
// exactly as the line, then all of that name's base.
const std::vector<std::size_t>* entries_for_line(const EntriesByBase& by_base,
                                                 const std::vector<CustomTexture>& custom_dds,
                                                 const std::string& line) {
    const auto found = by_base.find(base_name(line));
    if (found == by_base.end()) {
        return nullptr;
    }
    for (const std::size_t entry : found->second) {
        if (custom_dds[entry].name == line) {
            return &found->second;
        }
    }
    return nullptr;
}

bool opens_block(const std::string& line, const std::string& preseT) {
    const auto brace = line.find('{');
    return brace != std::string::npos && std::string_view(line).substr(0, brace) == preseT;
}

// Calls `body_line(index, line)` for the body lines of every block of the preset, in
// file order, until it gives false; false then. A block that is never closed
// ends with the last line.
template <typename BodyLine>
bool for_each_body_line(const std::vector<std::string>& lines, const std::string& preseT,
                        BodyLine&& body_line) {
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (!opens_block(lines[i], preseT)) {
            continue;
        }
        std::string_view current = preseT;
        while (current != closing_line && i + 1 < lines.size()) {
            current = lines[++i];
            if (current != closing_line && !body_line(i, current)) {
                return false;
            }
        }
    }
    return true;
}

} // namespace

bool apply_preset_blocks(State& state, const std::string& preseT, std::int16_t disablE_bit) {
    // Made at the first texture line: a preset of "*" or "xbrick" alone needs
    // none, and for a full texture pack the map takes about half a millisecond.
    std::optional<EntriesByBase> by_base;
    return for_each_body_line(
        state.preset_lines, preseT, [&](std::size_t i, std::string_view current) {
            if (current == all_on_line || current == all_off_line) {
                if (disablE_bit == remove_preset) {
                    return false;
                }
                tick_all(state, current == all_on_line);
            } else {
                if (!by_base) {
                    by_base = entries_by_base(state.custom_dds);
                }
                if (const auto* entries =
                        entries_for_line(*by_base, state.custom_dds, state.preset_lines[i])) {
                    for (const auto entry : *entries) {
                        state.custom_dds[entry].ticked = disablE_bit == apply_preset;
                    }
                }
            }
            return true;
        });
}

std::vector<std::size_t> preset_texture_lines(const State& state, const std::string& preseT) {
    std::vector<std::size_t> texture_lines;
    for_each_body_line(state.preset_lines, preseT, [&](std::size_t i, std::string_view current) {
        if (current != all_on_line && current != all_off_line) {
            texture_lines.push_back(i);
        }
        return true;
    });
    return texture_lines;
}

bool removal_stops_early(const State& state, const std::string& preseT) {
    return !for_each_body_line(state.preset_lines, preseT,
                               [](std::size_t, std::string_view current) {
                                   return current != all_on_line && current != all_off_line;
                               });
}

bool preset_reaches_past_the_cut(const State& state, const std::string& preseT) {
    if (state.preset_lines_dropped == 0) {
        return false;
    }
    // The block pass's own steps: a header opens a block, its first closing
    // line after it ends the block, and the search for headers goes on behind.
    const auto& lines = state.preset_lines;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (!opens_block(lines[i], preseT)) {
            continue;
        }
        std::string_view current = preseT;
        while (current != closing_line) {
            if (i + 1 == lines.size()) {
                return true;
            }
            current = lines[++i];
        }
    }
    return false;
}

void enable_preseT(State& state, OperationHost& host, const std::string& preseT,
                   const std::int16_t& disablE_bit, OperationReport& report,
                   OnFileFailure on_failure, const OpenIbdFile& open) {
    host.forM_working(busy_on);
    if (!apply_preset_blocks(state, preseT, disablE_bit)) {
        host.forM_working(busy_off);
        return;
    }
    const WriteIndex writes(state.custom_dds);
    constexpr double window_quarter = progress_window_bar_full_width / 4.0;
    for_each_ibd(
        state.ibd_files, host, report, on_failure,
        [&](const std::string& path) { sync_ibd_with_ticks(path, writes, host, report, open); },
        [&](int k, int count) {
            show_ibd_progress(host, k, count, window_quarter, 3 * window_quarter);
        });
    writes.for_each_written(
        [&](std::string_view base, bool suffixed) { report.note_texture_written(base, suffixed); });
    host.forM_working(busy_off);
}

} // namespace varnwick
