#include "bench/floor_work_win.h"

#include "bench/placed_buffer.h"

#include "catalogue/game_root_win.h"
#include "catalogue/ibd_list.h"
#include "custom/custom_scan.h"
#include "custom/folder_lister_win.h"
#include "ibd/binary_file.h"

#include <cstddef>
#include <cstdint>

namespace varnwick::bench {

State listed_install() {
    State state;
    locate_game_root(state);
    WinFolderLister lister;
    scan_custom_dds(state, lister);
    list_ibd_files(state, lister);
    return state;
}

namespace {
// The least that reading a file costs: each call costs more than its bytes,
// so a read covers far more than a walk's block.
constexpr std::size_t floor_read = std::size_t{1} << 20;
} // namespace

bool read_every_ibd(const State& state) {
    // Each read placed as the program places its blocks.
    const PlacedBuffer buffer(floor_read);
    for (const auto& path : state.ibd_files) {
        BinaryFile file(path, "rb");
        if (!file.is_open()) {
            return false;
        }
        for (std::uint64_t offset = 0;
             file.read(buffer.for_offset(offset), floor_read) == floor_read; offset += floor_read) {
        }
        if (file.failed()) {
            return false;
        }
    }
    return true;
}

} // namespace varnwick::bench
