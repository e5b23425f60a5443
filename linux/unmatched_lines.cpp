/*
 * Compares a preset's texture lines with the custom texture names byte for byte, and offers for
 * each line left over the name that matches it once case and blanks are set aside.
 */
#include "linux/unmatched_lines.h"

#include "presets/preset_run.h"

#include <unordered_map>
#include <unordered_set>

namespace varnwick::linux_cli {

namespace {

// The form in which two names that differ only in letter case or blanks meet.
std::string loose_form(const std::string& name, const LowerCase& lower) {
    std::string kept;
    for (const char c : name) {
        if (c != ' ' && c != '\t') {
            kept += c;
        }
    }
    return lower(kept);
}

} // namespace

std::vector<UnmatchedLine> unmatched_texture_lines(const State& state, const std::string& preseT,
                                                   const LowerCase& lower) {
    std::unordered_set<std::string> names;
    std::unordered_map<std::string, std::string> by_loose_form;
    for (const auto& entry : state.custom_dds) {
        names.insert(entry.name);
        // The first entry keeps a loose form that several share: of "City Wall" and "citywall",
        // both "citywall" here, the earlier one is offered.
        by_loose_form.emplace(loose_form(entry.name, lower), entry.name);
    }
    std::vector<UnmatchedLine> unmatched;
    for (const std::size_t i : preset_texture_lines(state, preseT)) {
        const std::string& line = state.preset_lines[i];
        if (names.contains(line)) {
            continue;
        }
        const auto near = by_loose_form.find(loose_form(line, lower));
        unmatched.push_back({i + 1, line, near != by_loose_form.end() ? near->second : ""});
    }
    return unmatched;
}

} // namespace varnwick::linux_cli
