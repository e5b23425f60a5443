#pragma once
// A checklist and a folder of IBDs built from lists of texture names, for the
// preset runs.
#include "core/state.h"
#include "tests/support/ibd_builder.h"
#include "tests/support/temp_dir.h"

#include <string>
#include <vector>

namespace varnwick::testing {

using Names = std::vector<std::string>;

class PresetInstall {
public:
    State state;

    // Writes one IBD of texture records with these names and lists it in ibd_files.
    void add_ibd(const Names& record_names) {
        IbdBuilder builder;
        for (const auto& name : record_names) {
            builder.texture(name);
        }
        const auto file = "map" + std::to_string(state.ibd_files.size()) + ".ibd";
        state.ibd_files.push_back(dir_.write(file, builder.end().bytes()).string());
    }

    // Lists a file that does not exist, so that every operation fails on it.
    void add_missing_ibd() { state.ibd_files.push_back((dir_.path() / "gone.ibd").string()); }

    // The record names of IBD k as they stand in the file now.
    Names names_in(std::size_t k) const {
        const std::string bytes = read_file(state.ibd_files[k]);
        Names names;
        for (std::size_t r = 0; name_offset(r) + 64 <= bytes.size(); ++r) {
            auto name = record_name(bytes, r);
            if (name.empty()) {
                break;
            }
            names.push_back(std::move(name));
        }
        return names;
    }

    std::string ticks() const {
        std::string out;
        for (const auto& entry : state.custom_dds) {
            out += entry.ticked ? '1' : '0';
        }
        return out;
    }

private:
    TempDir dir_;
};

} // namespace varnwick::testing
