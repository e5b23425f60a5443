#pragma once
// What the program should make of the sample install (tools/sample_install).
#include <set>
#include <string>
#include <vector>

namespace varnwick::e2e {

// The checklist: the custom textures of the scanned folders, in order of name
// without regard to letter case. Left out: the game's own names, the file in
// a subfolder of Bitmaps and the .bak file. (The german folder is missing; the
// spanish one after it is listed all the same.)
inline const std::vector<std::string> sample_checklist = {
    "Cantina_Poster_ES.dds", "CP_Concrete_Wall01.dds", "HUD_Font_Large.dds",
    "HUD_Font_Large.dds",    "M1_Seattle_Hub.dds",     "Metal_Grate_Floor.dds",
    "Neon_Sign_Bar.DDS",     "Rock_Wall01.dds",        "Sky_Cairo_Dusk.dds",
};

// The folder of each entry of sample_checklist, below the game's folder.
inline const std::vector<std::string> sample_checklist_folders = {
    "Content/DX2/Textures/DynamicallyLoaded/spanish",
    "Content/DX2/Bitmaps",
    "Content/DX2/Textures/DynamicallyLoaded/english",
    "Content/DX2/Textures/DynamicallyLoaded/french",
    "Content/DX2/Bitmaps",
    "System/Data",
    "Content/DX2/Textures/DynamicallyLoaded",
    "Content/DX2/Bitmaps",
    "System/Data",
};

// The checklist of the variant install (sample::Options::disagreeing_twins),
// whose Rock_Wall01.DDS follows Rock_Wall01.dds, and the folder of each entry.
inline const std::vector<std::string> sample_variant_checklist = {
    "Cantina_Poster_ES.dds", "CP_Concrete_Wall01.dds", "HUD_Font_Large.dds", "HUD_Font_Large.dds",
    "M1_Seattle_Hub.dds",    "Metal_Grate_Floor.dds",  "Neon_Sign_Bar.DDS",  "Rock_Wall01.dds",
    "Rock_Wall01.DDS",       "Sky_Cairo_Dusk.dds",
};
inline const std::vector<std::string> sample_variant_checklist_folders = {
    "Content/DX2/Textures/DynamicallyLoaded/spanish",
    "Content/DX2/Bitmaps",
    "Content/DX2/Textures/DynamicallyLoaded/english",
    "Content/DX2/Textures/DynamicallyLoaded/french",
    "Content/DX2/Bitmaps",
    "System/Data",
    "Content/DX2/Textures/DynamicallyLoaded",
    "Content/DX2/Bitmaps",
    "Content/DX2/Textures/DynamicallyLoaded",
    "System/Data",
};

// The textures some listed IBD names in the suffixed form. (The subfolder of
// Maps and the IBD with a wrong signature name others; they do not count.)
inline const std::set<std::string> sample_overridden = {"Metal_Grate_Floor", "Neon_Sign_Bar",
                                                        "Sky_Cairo_Dusk"};

inline const std::vector<std::string> sample_presets = {"no textures", "all textures",
                                                        "city lights", "Seattle Streets"};

// The tick of each entry of `names` where `overridden` holds the textures
// turned on.
inline std::vector<bool> ticks_for(const std::set<std::string>& overridden,
                                   const std::vector<std::string>& names = sample_checklist) {
    std::vector<bool> ticks;
    for (const auto& name : names) {
        ticks.push_back(overridden.contains(name.substr(0, name.size() - 4)));
    }
    return ticks;
}

} // namespace varnwick::e2e
