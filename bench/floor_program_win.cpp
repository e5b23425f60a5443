// The floor of a run of the program under Wine: what any program that does the
// job must do at least. It lists the eight texture folders and the Maps folder
// as the program does and reads every IBD once, whole, in large blocks.
#include "bench/floor_work_win.h"

#include <windows.h>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    const varnwick::State state = varnwick::bench::listed_install();
    return !state.custom_dds.empty() && varnwick::bench::read_every_ibd(state) ? 0 : 1;
}
