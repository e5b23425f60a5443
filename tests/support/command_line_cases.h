#pragma once
// The command-line runs that both programs are held to, the Windows program
// under Wine and the Linux program natively, on the sample install: the
// argument text, the exit code, the boxes, and which textures every table
// overrides afterwards. The fields after `overridden` only concern the
// Windows program's windows and its command line.
#include "tests/e2e/sample_expectations.h"

#include <cstdint>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace varnwick::testing {

struct ExpectedBox {
    std::string title;
    std::string text;
    bool error = false; // the stop icon; otherwise information
};

inline ExpectedBox reset_box(const std::string& name) {
    return {"IBDs reset", "The following preset has been applied: " + name +
                              ". Your IBDs have been reset, and all DDS files have been disabled. "
                              "If you later want to enable all or custom entries, run this "
                              "program manually."};
}

inline ExpectedBox applied_box(const std::string& name) {
    return {"Preset applied",
            "The following preset has been applied: " + name +
                ". Entries have been placed ontop of current configuration. If you later want to "
                "remove all entries, run this program manually and select the no textures preset."};
}

inline ExpectedBox disabled_box(const std::string& name) {
    return {"Preset disabled", "The following preset has been disabled: " + name +
                                   ". Entries have been removed from current configuration. You "
                                   "can manually or through command line arguments reenable your "
                                   "preset."};
}

// The Windows program's box for a name text that matches no preset of the
// sample's Presets.ini, read from `preset_file`.
inline ExpectedBox no_such_preset_box(const std::string& name_text,
                                      const std::string& preset_file) {
    return {"Varnwick",
            "No preset is named \"" + name_text + "\" in " + preset_file +
                ", so nothing was changed.\r\n\r\nIts presets are: \"no textures\", \"all "
                "textures\", \"city lights\", \"Seattle Streets\".\r\n\r\nType the name as it "
                "stands before the \"{\" in the file, in any letter case: varnwick.exe <preset "
                "name> [silent] [disable]"};
}

inline const ExpectedBox error_box{"Error!", "Couldn't process presets, please check typing.",
                                   true};

namespace sample_sets {
// The reference scan finds these overridden; the presets work on top of them.
inline const std::set<std::string>& scanned = e2e::sample_overridden;
inline const std::set<std::string> every_texture = {
    "Cantina_Poster_ES", "CP_Concrete_Wall01", "HUD_Font_Large", "M1_Seattle_Hub",
    "Metal_Grate_Floor", "Neon_Sign_Bar",      "Rock_Wall01",    "Sky_Cairo_Dusk"};
inline const std::set<std::string> city_lights_on = {
    "HUD_Font_Large", "Metal_Grate_Floor", "Neon_Sign_Bar", "Rock_Wall01", "Sky_Cairo_Dusk"};
inline const std::set<std::string> city_lights_off = {"Metal_Grate_Floor", "Sky_Cairo_Dusk"};
} // namespace sample_sets

inline constexpr int bar_full = 720;
inline constexpr int bar_after_scan = 180;

struct CommandLineCase {
    const char* label;
    std::string arguments;
    std::uint32_t exit_code;
    std::vector<ExpectedBox> boxes;
    // The textures overridden in every table afterwards; none: no byte written.
    std::optional<std::set<std::string>> overridden;
    bool progress_window_shown = true;
    std::optional<int> bar_at_first_box = std::nullopt;
    bool quoted_name = true;
    std::string blanks = " ";
};

inline void PrintTo(const CommandLineCase& c, std::ostream* out) {
    *out << c.label;
}

inline const std::vector<CommandLineCase> command_line_cases = {
    {"reset_box_for_exactly_no_textures",
     "no textures",
     0,
     {reset_box("no textures")},
     std::set<std::string>{},
     true,
     bar_full},
    {"applied_box_for_no_textures_in_capitals",
     "No Textures",
     0,
     {applied_box("no textures")},
     std::set<std::string>{},
     true,
     bar_full},
    // Removing a block that holds xbrick stops at once: no IBD is touched.
    {"disable_stops_at_xbrick",
     "no textures disable",
     0,
     {disabled_box("no textures")},
     std::nullopt,
     true,
     bar_after_scan},
    {"silent_all_on", "all textures silent", 0, {}, sample_sets::every_texture},
    {"silent_disable_stops_at_star", "all textures disable silent", 0, {}, std::nullopt},
    // The IBDs follow the ticks, also for textures the preset does not name.
    {"names_on_top_of_the_scanned_ticks",
     "city lights",
     0,
     {applied_box("city lights")},
     sample_sets::city_lights_on,
     true,
     bar_full},
    {"options_in_either_order_and_any_case",
     "CITY LIGHTS silent disable",
     0,
     {},
     sample_sets::city_lights_off},
    // The box names the preset as the file writes it.
    {"disable_brings_every_table_in_line",
     "seattle streets disable",
     0,
     {disabled_box("Seattle Streets")},
     sample_sets::scanned,
     true,
     bar_full},
    {"blanks_after_the_quoted_name_are_skipped",
     "city lights silent",
     0,
     {},
     sample_sets::city_lights_on,
     true,
     std::nullopt,
     true,
     "   "},
    {"unquoted_name",
     "city lights silent",
     0,
     {},
     sample_sets::city_lights_on,
     true,
     std::nullopt,
     false},
    {"no_such_preset", "rusty pipes", 2, {}, std::nullopt},
    {"two_blanks_keep_one_in_the_name", "city lights  silent", 2, {}, std::nullopt},
    {"quotes_belong_to_the_name", "\"city lights\"", 2, {}, std::nullopt},
    {"keyword_first_is_an_error", "disable city lights", 1, {error_box}, std::nullopt, false},
    {"silent_error", "silent city lights", 1, {}, std::nullopt, false},
};

} // namespace varnwick::testing
