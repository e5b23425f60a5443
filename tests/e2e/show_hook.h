#pragma once
// The hook that the test driver sets on the program's user-interface thread
// (show_hook_win.cpp, built as a DLL of its own): for every window of the
// program that becomes visible, it posts `shown_message` (wparam: the window,
// lparam: a global atom of its class name, which the driver deletes) to the
// driver's recorder window, found by its class and by a title that
// names the program's process id. Posted messages wait in the driver's queue,
// so no show is missed, however briefly the window stays visible and however
// late the driver looks.
namespace varnwick::e2e::show_hook {

inline constexpr const char* dll_name = "varnwick_e2e_hook.dll";
inline constexpr const char* procedure_name = "varnwick_e2e_show_hook";
inline constexpr const char* recorder_class = "VarnwickE2eShowRecorder";
inline constexpr unsigned shown_message = 0x8000 + 1; // WM_APP + 1

// The recorder window's title for one process.
inline constexpr const char* recorder_title_prefix = "shows of process ";

} // namespace varnwick::e2e::show_hook
