#pragma once
// The main window: owns the program's state for the whole run, runs the
// start-up sequence on creation and every operation after it.
#include "app/bar_win.h"
#include "app/canvas_win.h"
#include "app/checklist_win.h"
#include "app/progress_window_win.h"
#include "app/window_host_win.h"
#include "core/operation_gate.h"
#include "core/state.h"
#include "custom/custom_scan.h"
#include "custom/folder_lister_win.h"
#include "ibd/operation_report.h"
#include "presets/messages.h"
#include "win32/handles_win.h"
#include "win32/window_class_win.h"
#include "win32/window_move_win.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace varnwick::win {

class MainWindow {
public:
    static void register_class(HINSTANCE instance, HICON icon, HICON small_icon);

    // Creates the window (hidden) and runs the start-up sequence. The icon is
    // drawn into the progress window's picture.
    MainWindow(HINSTANCE instance, HICON picture_icon, std::string argument_text);
    MainWindow(const MainWindow&) = delete;
    MainWindow& operator=(const MainWindow&) = delete;

    HWND window() const { return window_; }
    bool command_line_mode() const { return command_line_mode_; }

private:
    friend LRESULT CALLBACK window_procedure<MainWindow>(HWND, UINT, WPARAM, LPARAM);
    void attach(HWND window) { window_ = window; }
    LRESULT handle(UINT message, WPARAM wparam, LPARAM lparam);
    // A fault inside the program, caught at the window's boundary.
    void on_fault(const char* what);

    void on_create();
    void on_paint();
    void on_timer(UINT_PTR timer);
    void on_command(int control);
    LRESULT on_notify(NMHDR& header);
    void on_user_tick(int entry);
    // Sets the tick of the entry and of its twins, and shows it in their boxes at once.
    void set_tick_with_twins(int entry, bool ticked);
    bool on_set_cursor();
    void on_close();
    void on_destroy();
    void on_startup_problems();
    void on_deferred_scan();
    void on_toggle(int entry, bool ticked);
    void on_preset_spot(std::int16_t disablE_bit);
    void on_command_line_run();

    void create_controls();
    void run_startup_sequence();
    void add_tooltips();
    // The game's folders were all found and no list hit its limit.
    bool catalogue_ok() const;
    bool busy() const;
    // No operation runs or waits to run, and the busy state is off: the close
    // spot acts, and a test driver may look.
    bool idle() const;
    // Frees the gate; starts the deferred scan from the event loop when it
    // waited for this.
    void release_gate();
    // The answer to a test driver's question (app/driver_probe.h).
    LRESULT answer_probe(WPARAM question);

    // Runs one operation over the IBDs, then tells what it could not do. An
    // operation runs only when the gate is free, and only with the install's
    // lock, which it takes for itself alone and gives back before its boxes;
    // when another run keeps the lock too long, the operation does not run,
    // `not_run` undoes what was shown ahead of it, and a box says why.
    using Operation = std::function<void(OperationReport&)>;
    // `work` tells what a file the operation could not handle means.
    void run_operation(const Operation& operation, IbdWork work = IbdWork::change);
    void run_reserved_operation(const Operation& operation, IbdWork work = IbdWork::change,
                                const std::function<void()>& not_run = {});
    // The IBDs as the Maps folder holds them now, for the lock of an
    // operation; what the listing found wanting goes to ibd_listing_.
    std::vector<std::string> list_ibds_now();
    // An operation that failed inside the program: busy off, and say so.
    void recover_from_fault(const char* what);
    void report_problems(const OperationReport& report, IbdWork work);
    void show_box(const MessageText& message, UINT icon);

    HINSTANCE instance_;
    std::string argument_text_;
    State state_;
    WinFolderLister lister_;
    CatalogueOutcome catalogue_;
    CatalogueOutcome ibd_listing_; // of the last list_ibds_now
    Canvas picture_;
    Font font_;
    std::unique_ptr<ProgressWindow> progress_;
    std::unique_ptr<Checklist> checklist_;
    std::unique_ptr<Bar> bar_;
    std::unique_ptr<WindowHost> host_;
    HWND selector_ = nullptr;
    WindowMove move_;
    HWND window_ = nullptr; // destroyed by the close; a command-line run ends with it

    bool command_line_mode_ = false;
    // Taken while an operation runs, or while its boxes or a tick wait to start one.
    OperationGate gate_;
    // Counted only for a test driver to read (app/driver_probe.h).
    struct ProbeCounts {
        unsigned long operations_ended = 0;
        unsigned long tick_changes = 0;
        unsigned long marquee_steps = 0;
        unsigned long barriers_passed = 0;
    } probe_counts_;
};

} // namespace varnwick::win
