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

} // namespace

bool apply_preset_blocks(State& state, const std::string& preseT, std::int16_t disablE_bit) {
    // Made at the first texture line: a preset of "*" or "xbrick" alone needs
    // none, and for a full texture pack the map takes about half a millisecond.
    std::optional<EntriesByBase> by_base;
    const auto& lines = state.preset_lines;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (!opens_block(lines[i], preseT)) {
            continue;
        }
        std::string_view current = preseT;
        // A block that is never closed ends with the last line.
        while (current != closing_line && i + 1 < lines.size()) {
            current = lines[++i];
            if (current == all_on_line || current == all_off_line) {
                if (disablE_bit == remove_preset) {
                    return false;
                }
                tick_all(state, current == all_on_line);
            } else if (current != closing_line) {
                if (!by_base) {
                    by_base = entries_by_base(state.custom_dds);
                }
                if (const auto* entries = entries_for_line(*by_base, state.custom_dds, lines[i])) {
                    for (const auto entry : *entries) {
                        state.custom_dds[entry].ticked = disablE_bit == apply_preset;
                    }
                }
            }
        }
    }
    return true;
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
                   OnFileFailure on_failure) {
    host.forM_working(busy_on);
    if (!apply_preset_blocks(state, preseT, disablE_bit)) {
        host.forM_working(busy_off);
        return;
    }
    const WriteIndex writes(state.custom_dds);
    constexpr double window_quarter = progress_window_bar_full_width / 4.0;
    for_each_ibd(
        state.ibd_files, host, report, on_failure,
        [&](const std::string& path) { sync_ibd_with_ticks(path, writes, host, report); },
        [&](int k, int count) {
            show_ibd_progress(host, k, count, window_quarter, 3 * window_quarter);
        });
    host.forM_working(busy_off);
}

} // namespace varnwick
