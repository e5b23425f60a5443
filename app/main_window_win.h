#pragma once
// The main window: owns the program's state for the whole run, runs the
// start-up sequence on creation and every operation after it.
#include "app/bar_win.h"
#include "app/canvas_win.h"
#include "app/checklist_win.h"
#include "app/progress_window_win.h"
#include "app/window_host_win.h"
#include "checklist/checklist_controller.h"
#include "checklist/file_stamper_win.h"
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
#include <optional>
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
    bool on_set_cursor();
    void on_close();
    void on_destroy();
    void on_startup_problems();
    void on_deferred_scan();
    // The program came back to the front: a look at the files once the
    // deferred scan has run.
    void on_activated();
    void on_look();
    void on_toggle(int entry);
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

    // Runs one operation of the checklist's, then tells what it could not
    // do. An operation runs only when the gate is free; the controller takes
    // the install's lock for it and gives it back before the boxes: a lock
    // that another run kept too long, what a scan of changed files and what
    // the operation itself could not handle.
    using Operation = std::function<ChecklistOutcome()>;
    // `work` tells what a file the operation could not handle means.
    void run_operation(const Operation& operation, IbdWork work = IbdWork::change);
    void run_reserved_operation(const Operation& operation, IbdWork work = IbdWork::change);
    // The operation's outcome, or none after a fault inside the program,
    // which it has told.
    std::optional<ChecklistOutcome> attempt(const Operation& operation);
    // Tells the outcome and frees the gate; `counted` for a test driver
    // (a look that read no table is no operation).
    void end_operation(const std::optional<ChecklistOutcome>& outcome, IbdWork work, bool counted);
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
    WinFileStamper stamper_;
    std::unique_ptr<ChecklistController> controller_;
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
        unsigned long looks_ended = 0;
    } probe_counts_;
};

} // namespace varnwick::win
