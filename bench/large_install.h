#pragma once
// A game installation at the scale of a full texture pack, written into a
// temporary folder: custom DDS files in the texture folders and IBDs whose
// tables name some of them in the plain and some in the suffixed form.
#include "tests/support/temp_dir.h"

#include <cstddef>
#include <filesystem>
#include <string>

namespace varnwick::bench {

struct InstallSize {
    int custom_textures = 5000;
    int ibds = 150;
    int records_per_ibd = 3000;
    int texture_percent = 60;       // of the records
    int custom_record_percent = 20; // of the texture records
};

// Writes the install below `root` (which need not exist) and returns the
// bytes of one IBD's table: header, records and end record.
std::size_t write_large_install(const std::filesystem::path& root, const InstallSize& size);

class LargeInstall {
public:
    explicit LargeInstall(const InstallSize& size);

    std::string game_root() const { return dir_.text(); }
    // Header, records and end record: the bytes a walk over one table reads.
    std::size_t table_bytes() const { return table_bytes_; }

private:
    testing::TempDir dir_;
    std::size_t table_bytes_ = 0;
};

} // namespace varnwick::bench
