#include "bench/floor_work_win.h"

#include "catalogue/game_root_win.h"
#include "catalogue/ibd_list.h"
#include "custom/custom_scan.h"
#include "custom/folder_lister_win.h"
#include "ibd/binary_file.h"
#include "ibd/ibd_table.h"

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

bool read_every_ibd(const State& state) {
    // A walk's block, each read placed in it as the program places its
    // blocks, and filled whole, as the program's later reads fill it.
    const BlockStorage block;
    for (const auto& path : state.ibd_files) {
        BinaryFile file(path, "rb");
        if (!file.is_open()) {
            return false;
        }
        for (std::uint64_t offset = 0;
             file.read(block.block_for(offset), BlockStorage::size) == BlockStorage::size;
             offset += BlockStorage::size) {
        }
        if (file.failed()) {
            return false;
        }
    }
    return true;
}

} // namespace varnwick::bench
