#pragma once
// The texture lines of a preset that name no custom texture, so that the
// player hears of a slip the run itself passes over.
#include "core/state.h"
#include "presets/command_line.h"

#include <cstddef>
#include <string>
#include <vector>

namespace varnwick::linux_cli {

struct UnmatchedLine {
    std::size_t line_number; // counted from 1
    std::string line;
    // A custom texture whose name differs from the line only in letter case
    // or in blanks and tabs; empty when there is none.
    std::string nearest;
};

// The texture lines of the preset's blocks that equal no entry of
// custom_dds, in file order. `lower` lowers as the run does.
std::vector<UnmatchedLine> unmatched_texture_lines(const State& state, const std::string& preseT,
                                                   const LowerCase& lower);

} // namespace varnwick::linux_cli
