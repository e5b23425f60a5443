// The floor of a run of the program under Wine: what any program that does the
// job must do at least. It lists the eight texture folders and the Maps folder
// as the program does and reads every IBD once, whole, in large blocks.
#include "catalogue/game_root_win.h"
#include "catalogue/ibd_list.h"
#include "core/state.h"
#include "custom/custom_scan.h"
#include "custom/folder_lister_win.h"
#include "ibd/binary_file.h"

#include <windows.h>

#include <memory>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    varnwick::State state;
    varnwick::locate_game_root(state);
    varnwick::WinFolderLister lister;
    varnwick::scan_custom_dds(state, lister);
    varnwick::list_ibd_files(state, lister);
    constexpr std::size_t block_size = 128 * 1024;
    const auto block = std::make_unique_for_overwrite<char[]>(block_size);
    for (const auto& path : state.ibd_files) {
        varnwick::BinaryFile file(path, "rb");
        if (!file.is_open()) {
            return 1;
        }
        while (file.read(block.get(), block_size) == block_size) {
        }
        if (file.failed()) {
            return 1;
        }
    }
    return state.custom_dds.empty() ? 1 : 0;
}
