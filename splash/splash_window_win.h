#pragma once
// The splash window: from loading the picture to releasing it.
#include "win32/handles_win.h"

#include <string>

namespace brightmoth {

// Shows `picture_file` centred on the work area, owned by `owner`, until its
// time runs out (result 0) or the user clicks it (result 1); leaves the result
// at -1 when nothing could be shown. Returns after everything is released.
void run_splash(HWND owner, const std::string& picture_file);

LRESULT CALLBACK splash_wndproc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);

} // namespace brightmoth
