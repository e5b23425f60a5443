#include "bench/floor_work_win.h"

#include "catalogue/game_root_win.h"
#include "catalogue/ibd_list.h"
#include "custom/custom_scan.h"
#include "custom/folder_lister_win.h"
#include "ibd/binary_file.h"
#include "ibd/ibd_table.h"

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
    // A walk's block, placed for the system's fastest copy as the program's is,
    // and filled whole by each read, as the program's later reads fill it.
    const BlockStorage block;
    for (const auto& path : state.ibd_files) {
        BinaryFile file(path, "rb");
        if (!file.is_open()) {
            return false;
        }
        while (file.read(block.bytes(), BlockStorage::size) == BlockStorage::size) {
        }
        if (file.failed()) {
            return false;
        }
    }
    return true;
}

} // namespace varnwick::bench
