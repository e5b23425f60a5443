#pragma once
// IBD fixtures for the operations: a folder of IBDs built from lists of
// texture names, and a checklist to go with them.
#include "core/state.h"
#include "tests/support/ibd_builder.h"
#include "tests/support/temp_dir.h"

#include <string>
#include <vector>

namespace varnwick::testing {

// An IBD whose table holds texture records of these names, then its end.
inline std::string table_of(const std::vector<std::string>& names) {
    IbdBuilder builder;
    for (const auto& name : names) {
        builder.texture(name);
    }
    return builder.end().bytes();
}

// The names of the table_of records, as they stand in the file now.
inline std::vector<std::string> names_in(const std::string& path) {
    const std::string bytes = read_file(path);
    std::vector<std::string> names;
    for (std::size_t k = 0; name_offset(k) + 64 <= bytes.size(); ++k) {
        std::string name = record_name(bytes, k);
        if (name.empty()) {
            break;
        }
        names.push_back(std::move(name));
    }
    return names;
}

class MapsFolder {
public:
    // Writes map<k>.ibd for each table, in order, and lists them in state.ibd_files.
    explicit MapsFolder(State& state, const std::vector<std::string>& tables) {
        for (std::size_t k = 0; k < tables.size(); ++k) {
            state.ibd_files.push_back(
                dir_.write("map" + std::to_string(k) + ".ibd", tables[k]).string());
        }
    }
    std::string missing(const std::string& name) const { return (dir_.path() / name).string(); }

private:
    TempDir dir_;
};

inline std::vector<CustomTexture> checklist(const std::vector<std::string>& names,
                                            const std::vector<bool>& ticks = {}) {
    std::vector<CustomTexture> out;
    for (std::size_t i = 0; i < names.size(); ++i) {
        out.push_back({names[i], i < ticks.size() && ticks[i]});
    }
    return out;
}

inline std::vector<bool> ticks_of(const State& state) {
    std::vector<bool> out;
    for (const auto& entry : state.custom_dds) {
        out.push_back(entry.ticked);
    }
    return out;
}

} // namespace varnwick::testing
