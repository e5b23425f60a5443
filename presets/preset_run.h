#pragma once
// Applying and removing a preset.
#include "core/operation_host.h"
#include "core/state.h"
#include "ibd/binary_file.h"
#include "ibd/ibd_file.h"
#include "ibd/operation_report.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace varnwick {

// The two values of enable_preseT's disablE_bit.
inline constexpr std::int16_t apply_preset = 0;
inline constexpr std::int16_t remove_preset = 1;

// The block pass alone: sets the ticks that the preset's blocks ask for, in
// file order. A texture line sets the entries of its exact name and their
// twins (ibd/twins.h), so that twins keep one tick. False when a "*" or "xbrick" line ended the
// whole run because the preset is being removed.
bool apply_preset_blocks(State& state, const std::string& preseT, std::int16_t disablE_bit);

// True when a block of the preset runs on to the last entry of preset_lines
// without a closing line while Presets.ini had lines past it: run, it would
// act on a part of the block only.
bool preset_reaches_past_the_cut(const State& state, const std::string& preseT);

// Where the texture lines of the preset's blocks (every body line but "*" and
// "xbrick") stand in preset_lines, in file order.
std::vector<std::size_t> preset_texture_lines(const State& state, const std::string& preseT);

// True when removing the preset stops at a "*" or "xbrick" line, before the
// IBD pass: a removal of it changes no IBD.
bool removal_stops_early(const State& state, const std::string& preseT);

// Applies (disablE_bit 0) or removes (1) the preset's blocks on the ticks,
// then brings every IBD in line with the ticks, opening each with `open`.
void enable_preseT(State& state, OperationHost& host, const std::string& preseT,
                   const std::int16_t& disablE_bit, OperationReport& report,
                   OnFileFailure on_failure, const OpenIbdFile& open = open_binary_file);

} // namespace varnwick
