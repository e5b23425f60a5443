#include "app/main_window_win.h"

#include "app/ansi_lower_win.h"
#include "app/art_win.h"
#include "app/driver_probe.h"
#include "app/marquee.h"
#include "app/selector_win.h"
#include "app/spot_win.h"
#include "catalogue/game_root_win.h"
#include "catalogue/ibd_list.h"
#include "catalogue/original_dds.h"
#include "core/layout.h"
#include "ibd/install_lock.h"
#include "presets/command_line.h"
#include "presets/command_line_run.h"
#include "presets/messages.h"
#include "presets/preset_file.h"
#include "presets/preset_run.h"
#include "win32/window_move_win.h"

#include <exception>
#include <optional>
#include <utility>

namespace varnwick::win {
namespace {

constexpr UINT_PTR deferred_scan_timer = 1;
constexpr UINT_PTR marquee_timer = 2;
constexpr UINT_PTR command_line_timer = 3;
constexpr UINT deferred_scan_interval_ms = 500;
constexpr UINT marquee_interval_ms = 250;

// Posted to the window so that each runs from the event loop, outside the
// handler that asked for it.
constexpr UINT run_toggle_message = WM_APP + 1; // wparam entry, lparam new tick
constexpr UINT run_deferred_scan_message = WM_APP + 2;
constexpr UINT show_startup_problems_message = WM_APP + 3;
constexpr UINT add_tooltips_message = WM_APP + 4;
constexpr UINT run_look_message = WM_APP + 5;
// The probe header spells the number out, 0x8060, without the Windows headers; this keeps it clear
// of the four messages above.
static_assert(probe::message == WM_APP + 0x60);

// With no buffer the call counts the closing null, with one it does not: for C:\Game it gives 8,
// then 7, and the string is cut to 7. A failure gives an empty path, and so does a directory that
// has grown longer between the calls, since the length is then not below `needed`.
std::string current_directory() {
    const DWORD needed = GetCurrentDirectoryA(0, nullptr);
    std::string path(needed, '\0');
    const DWORD length = GetCurrentDirectoryA(needed, path.data());
    path.resize(length < needed ? length : 0);
    return path;
}

} // namespace

void MainWindow::register_class(HINSTANCE instance, HICON icon, HICON small_icon) {
    register_window_class(instance, layout::main_class_name, window_procedure<MainWindow>,
                          arrow_pointer(), icon, small_icon);
}

MainWindow::MainWindow(HINSTANCE instance, HICON picture_icon, std::string argument_text)
    : instance_(instance), argument_text_(std::move(argument_text)),
      picture_(layout::main_width, layout::main_height), font_(make_font(13, false)) {
    // The picture and the progress window must be ready before CreateWindowExA: it sends WM_CREATE
    // before it returns, and create_controls hands the one to the bar and the other to the window
    // host.
    draw_main_picture(picture_);
    progress_ = std::make_unique<ProgressWindow>(instance, picture_icon);
    const int left = (GetSystemMetrics(SM_CXSCREEN) - layout::main_width) / 2;
    const int top = (GetSystemMetrics(SM_CYSCREEN) - layout::main_height) / 2;
    // No title bar or border; the system menu and minimise box only serve the
    // taskbar entry.
    if (CreateWindowExA(WS_EX_APPWINDOW, layout::main_class_name, program_title.data(),
                        WS_POPUP | WS_SYSMENU | WS_MINIMIZEBOX, left, top, layout::main_width,
                        layout::main_height, nullptr, nullptr, instance, this) == nullptr) {
        window_ = nullptr; // kept from its first message, and gone again
    }
}

void MainWindow::on_fault(const char* what) {
    show_box(internal_error_message(what), MB_ICONSTOP);
}

LRESULT MainWindow::handle(UINT message, WPARAM wparam, LPARAM lparam) {
    if (move_.handle(window_, message)) {
        return 0;
    }
    switch (message) {
    case WM_CREATE:
        on_create();
        return 0;
    case WM_ERASEBKGND:
        return 1;
    case WM_PAINT:
        on_paint();
        return 0;
    case WM_TIMER:
        on_timer(wparam);
        return 0;
    case WM_COMMAND:
        on_command(LOWORD(wparam));
        return 0;
    case WM_NOTIFY:
        return on_notify(*reinterpret_cast<NMHDR*>(lparam));
    case WM_MEASUREITEM:
        measure_selector_item(*reinterpret_cast<MEASUREITEMSTRUCT*>(lparam));
        return TRUE;
    case WM_DRAWITEM:
        draw_selector_item(*reinterpret_cast<const DRAWITEMSTRUCT*>(lparam), state_.preset_names);
        return TRUE;
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC:
        return reinterpret_cast<LRESULT>(selector_background(reinterpret_cast<HDC>(wparam)));
    case WM_SETCURSOR:
        if (on_set_cursor()) {
            return TRUE;
        }
        break;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
        move_.begin(window_, message);
        return 0;
    case WM_ACTIVATEAPP:
        if (wparam != FALSE) {
            on_activated();
        }
        break;
    case WM_CLOSE:
        on_close();
        return 0;
    case WM_DESTROY:
        on_destroy();
        return 0;
    case run_toggle_message:
        on_toggle(static_cast<int>(wparam));
        return 0;
    case run_look_message:
        on_look();
        return 0;
    case run_deferred_scan_message:
        on_deferred_scan();
        return 0;
    case show_startup_problems_message:
        on_startup_problems();
        return 0;
    case add_tooltips_message:
        add_tooltips();
        return 0;
    case probe::message:
        return answer_probe(wparam);
    default:
        break;
    }
    return DefWindowProcA(window_, message, wparam, lparam);
}

void MainWindow::on_create() {
    // The timers come first because the sequence kills the deferred scan's when there is an
    // argument text. They fire from the event loop, by when the controls are made.
    SetTimer(window_, deferred_scan_timer, deferred_scan_interval_ms, nullptr);
    SetTimer(window_, marquee_timer, marquee_interval_ms, nullptr);
    run_startup_sequence();
    // Made after the sequence has armed the command-line timer, so that a
    // command-line run's wait covers the controls' making (the common
    // controls' slowest part under Wine) instead of following it.
    create_controls();
    // Entry k of a list stands for element k of its vector, and on_preset_spot and on_user_tick
    // rely on it, so a reordered vector needs a new fill.
    fill_selector(selector_, state_.preset_names);
    checklist_->fill(state_.custom_dds);
}

void MainWindow::create_controls() {
    checklist_ = std::make_unique<Checklist>(window_, font_.get());
    selector_ = create_selector(window_, font_.get());
    create_spot(window_, layout::id_help_spot, layout::help_spot);
    create_spot(window_, layout::id_close_spot, layout::close_spot);
    create_spot(window_, layout::id_enable_spot, layout::enable_spot);
    create_spot(window_, layout::id_disable_spot, layout::disable_spot);
    bar_ = std::make_unique<Bar>(window_, layout::id_main_bar, layout::main_bar, picture_,
                                 Hatch::rising);
    host_ =
        std::make_unique<WindowHost>(window_, state_, *checklist_, selector_, *bar_, *progress_);
    // A Maps folder that start-up read and that cannot be read now: an
    // operation would find no IBD and tell nothing, so it does not run.
    const UnreadIbdFolders unread_folders = [this] {
        return catalogue_ok() ? ibd_listing_.unread_folders : std::vector<FolderFailure>{};
    };
    controller_ = std::make_unique<ChecklistController>(
        state_, *host_, *host_, host_->install_lock(), [this] { return list_ibds_now(); }, stamper_,
        unread_folders);
    // From the event loop, once the window is on screen: a tooltip shows only
    // on hovering, and making them took 4 to 27 ms of the start under Wine.
    PostMessageA(window_, add_tooltips_message, 0, 0);
}

void MainWindow::add_tooltips() {
    const HWND tips =
        CreateWindowExA(WS_EX_TOPMOST, TOOLTIPS_CLASSA, nullptr,
                        WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, CW_USEDEFAULT, CW_USEDEFAULT,
                        CW_USEDEFAULT, CW_USEDEFAULT, window_, nullptr, instance_, nullptr);
    const std::pair<int, const char*> tools[] = {
        {layout::id_help_spot, "Crossmark means enabled (override)."},
        {layout::id_enable_spot, "Click to enable preset"},
        {layout::id_disable_spot, "Click to disable preset"},
    };
    for (const auto& [id, text] : tools) {
        TTTOOLINFOA tool{};
        tool.cbSize = sizeof(tool);
        // uId holds the spot's window handle, which TTF_IDISHWND declares; TTF_SUBCLASS lets the
        // tooltip catch the spot's mouse messages by itself, so nothing has to relay them.
        tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
        tool.hwnd = window_;
        tool.uId = reinterpret_cast<UINT_PTR>(GetDlgItem(window_, id));
        tool.lpszText = const_cast<char*>(text);
        SendMessageA(tips, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&tool));
    }
}

void MainWindow::run_startup_sequence() {
    // No busy state to show: the controls it holds off come after, and
    // nothing here yields or is on screen.
    state_.marquee_text = initial_marquee_text();
    // A missing preset file leaves both lists empty: the selector is empty.
    import_presetS(state_, current_directory() + "\\Presets.ini");
    locate_game_root(state_);
    load_original_dds_names(state_);
    catalogue_.add(scan_custom_dds(state_, lister_));
    catalogue_.add(list_ibd_files(state_, lister_));

    // A command-line run replaces the deferred scan with its own timer and skips the start-up
    // boxes; on_command_line_run hands catalogue_ to the run instead.
    if (!argument_text_.empty()) {
        command_line_mode_ = true;
        KillTimer(window_, deferred_scan_timer);
        SetTimer(window_, command_line_timer, command_line_interval_ms, nullptr);
        ShowWindow(window_, SW_HIDE);
    } else if (!catalogue_ok() || state_.preset_lines_dropped > 0) {
        // Shown once the window is on screen; the deferred scan waits for it.
        gate_.reserve();
        // If the scan's 500 ms pass while the boxes are up, the gate is held and the scan is
        // merely noted as due; release_gate posts it after the last box.
        PostMessageA(window_, show_startup_problems_message, 0, 0);
    }
}

void MainWindow::on_paint() {
    const PaintScope paint(window_);
    // The list and the selector paint themselves; leaving them out keeps them
    // from flickering when the window is uncovered.
    for (const layout::Box box : {layout::checklist, layout::preset_selector}) {
        ExcludeClipRect(paint.dc(), box.left, box.top, box.right(), box.bottom());
    }
    const RECT& area = paint.area();
    // Source and target share a corner because the picture is as large as the window, which has no
    // border. An area from (10, 20) to (60, 50) copies 50 by 30 pixels from (10, 20).
    picture_.copy_to(paint.dc(), area.left, area.top, area.right - area.left,
                     area.bottom - area.top, area.left, area.top);
}

void MainWindow::on_timer(UINT_PTR timer) {
    switch (timer) {
    case deferred_scan_timer:
        // A window timer repeats until it is killed, and the scan is due once. If the gate is
        // held, release_gate starts the scan later.
        KillTimer(window_, deferred_scan_timer);
        if (gate_.deferred_scan_falls_due()) {
            on_deferred_scan();
        }
        break;
    case marquee_timer:
        ++probe_counts_.marquee_steps;
        // Four ticks a second at two characters each move the text by 8 characters a second. A
        // refill tick leaves the caption as it was.
        if (const auto caption = marquee_step(state_.marquee_text, state_.custom_dds.size())) {
            SetWindowTextA(window_, caption->c_str());
        }
        break;
    case command_line_timer:
        on_command_line_run();
        break;
    default:
        break;
    }
}

void MainWindow::on_command(int control) {
    switch (control) {
    case layout::id_close_spot:
        on_close();
        break;
    case layout::id_enable_spot:
        on_preset_spot(apply_preset);
        break;
    case layout::id_disable_spot:
        on_preset_spot(remove_preset);
        break;
    default:
        break;
    }
}

LRESULT MainWindow::on_notify(NMHDR& header) {
    if (header.idFrom != static_cast<UINT_PTR>(layout::id_checklist)) {
        return 0;
    }
    if (header.code == NM_CUSTOMDRAW) {
        return checklist_->custom_draw(reinterpret_cast<const NMLVCUSTOMDRAW&>(header),
                                       state_.custom_dds);
    }
    if (const auto entry = checklist_->toggled_entry(header)) {
        on_user_tick(*entry);
    }
    if (header.code == LVN_GETDISPINFOA) {
        Checklist::entry_display(reinterpret_cast<NMLVDISPINFOA&>(header), state_.custom_dds);
    }
    if (header.code == LVN_ODFINDITEMA || header.code == LVN_ODFINDITEMW) {
        return Checklist::typed_entry(header, state_.custom_dds, lower_ansi_text);
    }
    return 0;
}

void MainWindow::on_user_tick(int entry) {
    if (entry < 0 || static_cast<std::size_t>(entry) >= state_.custom_dds.size()) {
        return;
    }
    ++probe_counts_.tick_changes;
    if (!gate_.reserve_for_tick(busy())) {
        return;
    }
    // The box and its twins' boxes show the user's tick at once; the toggle
    // runs from the event loop, once the list has finished its own handling
    // of the click or key. It is busy from here on. The list raises no
    // notice for a tick the program sets, so the twins' ticks set here do not
    // come back as ticks of the user.
    const auto index = static_cast<std::size_t>(entry);
    const auto twins = controller_->tick_ahead(index);
    const bool ticked = state_.custom_dds[index].ticked;
    checklist_->show_tick(entry, ticked);
    for (const std::size_t twin : twins) {
        checklist_->show_tick(static_cast<int>(twin), ticked);
    }
    host_->forM_working(busy_on);
    PostMessageA(window_, run_toggle_message, static_cast<WPARAM>(entry), 0);
}

bool MainWindow::on_set_cursor() {
    if (!host_ || !host_->wait_pointer()) {
        return false;
    }
    SetCursor(LoadCursorA(nullptr, IDC_WAIT));
    return true;
}

bool MainWindow::catalogue_ok() const {
    return catalogue_complete(state_, catalogue_);
}

// The busy state disables the checklist, so the list itself tells it.
bool MainWindow::busy() const {
    return IsWindowEnabled(checklist_->window()) == FALSE;
}

void MainWindow::release_gate() {
    // True when the scan fell due while the gate was held. Posting it lets the calling handler
    // finish first.
    if (gate_.release()) {
        PostMessageA(window_, run_deferred_scan_message, 0, 0);
    }
}

LRESULT MainWindow::answer_probe(WPARAM question) {
    switch (question) {
    case probe::ask_idle:
        return idle() ? 1 : 0;
    case probe::ask_operations_ended:
        return static_cast<LRESULT>(probe_counts_.operations_ended);
    case probe::ask_tick_changes:
        return static_cast<LRESULT>(probe_counts_.tick_changes);
    case probe::ask_marquee_steps:
        return static_cast<LRESULT>(probe_counts_.marquee_steps);
    case probe::ask_barriers_passed:
        return static_cast<LRESULT>(probe_counts_.barriers_passed);
    case probe::ask_looks_ended:
        return static_cast<LRESULT>(probe_counts_.looks_ended);
    case probe::ask_lock_waits:
        return host_ ? static_cast<LRESULT>(host_->lock_waits()) : 0;
    case probe::pass_barrier:
        ++probe_counts_.barriers_passed;
        return 0;
    default:
        return 0;
    }
}

bool MainWindow::idle() const {
    return gate_.may_close(busy());
}

void MainWindow::on_close() {
    // A close during an operation is ignored, not kept for later: destroying the window would take
    // it and its controls from under the running operation.
    if (idle()) {
        DestroyWindow(window_);
    }
}

void MainWindow::on_destroy() {
    KillTimer(window_, deferred_scan_timer);
    KillTimer(window_, marquee_timer);
    KillTimer(window_, command_line_timer);
    PostQuitMessage(0);
}

void MainWindow::on_startup_problems() {
    if (state_.game_root.empty() || !catalogue_.unread_folders.empty()) {
        show_box(game_folder_message(state_.game_root, catalogue_.unread_folders), MB_ICONSTOP);
    }
    if (catalogue_.truncated) {
        show_box(entry_limit_message(), MB_ICONINFORMATION);
    }
    if (state_.preset_lines_dropped > 0) {
        show_box(
            preset_lines_limit_message(state_.preset_lines.size() + state_.preset_lines_dropped),
            MB_ICONINFORMATION);
    }
    // Comes after the last box, because a box runs its own message loop and the scan's timer can
    // fire in it.
    release_gate();
}

void MainWindow::on_deferred_scan() {
    host_->show_wait_pointer(true);
    run_operation([this] { return controller_->scan(); }, IbdWork::scan);
    host_->show_wait_pointer(false);
}

void MainWindow::on_activated() {
    // Before the deferred scan the files are read anyway; a command-line run
    // has no window to show them in.
    if (!command_line_mode_ && controller_ && controller_->scanned()) {
        PostMessageA(window_, run_look_message, 0, 0);
    }
}

void MainWindow::on_look() {
    // Skipped while another operation runs or its boxes are up: the next
    // operation looks first anyway.
    if (!gate_.reserve()) {
        return;
    }
    const auto outcome = attempt([this] { return controller_->look(); });
    end_operation(outcome, IbdWork::scan, outcome && outcome->rescanned);
    ++probe_counts_.looks_ended;
}

void MainWindow::on_toggle(int entry) {
    run_reserved_operation(
        [this, entry] { return controller_->toggle(static_cast<std::size_t>(entry)); });
}

void MainWindow::on_preset_spot(std::int16_t disablE_bit) {
    const int chosen = chosen_entry(selector_);
    if (chosen < 0 || static_cast<std::size_t>(chosen) >= state_.preset_names.size()) {
        return;
    }
    const std::string preset = state_.preset_names[static_cast<std::size_t>(chosen)];
    if (preset.empty()) {
        return;
    }
    run_operation(
        [this, &preset, disablE_bit] { return controller_->run_preset(preset, disablE_bit); });
}

// An operation that finds the gate taken is dropped, not queued: a click on a preset spot during a
// scan has no effect.
void MainWindow::run_operation(const Operation& operation, IbdWork work) {
    if (gate_.reserve()) { // two operations never interleave
        run_reserved_operation(operation, work);
    }
}

void MainWindow::run_reserved_operation(const Operation& operation, IbdWork work) {
    end_operation(attempt(operation), work, true);
}

std::optional<ChecklistOutcome> MainWindow::attempt(const Operation& operation) {
    try {
        return operation();
    } catch (const std::exception& fault) {
        recover_from_fault(fault.what());
    } catch (...) {
        recover_from_fault("unknown fault");
    }
    return std::nullopt;
}

void MainWindow::end_operation(const std::optional<ChecklistOutcome>& outcome, IbdWork work,
                               bool counted) {
    host_->redraw_checklist();
    if (outcome) {
        if (!outcome->lock_taken) {
            show_box(lock_timeout_message(outcome->lock_file, outcome->lock_bound), MB_ICONSTOP);
        }
        if (!outcome->unread_folders.empty()) {
            show_box(game_folder_message(state_.game_root, outcome->unread_folders), MB_ICONSTOP);
        }
        report_problems(outcome->rescan_report, IbdWork::scan);
        report_problems(outcome->report, work);
    }
    release_gate();
    if (counted) {
        ++probe_counts_.operations_ended;
    }
}

std::vector<std::string> MainWindow::list_ibds_now() {
    std::vector<std::string> ibd_files;
    ibd_listing_ = list_ibd_files(state_.game_root, lister_, ibd_files);
    return ibd_files;
}

// Busy goes off first: an operation that threw may have left the checklist disabled, and while it
// is, busy() stays true and the window cannot be closed. The gate is left to
// run_reserved_operation.
void MainWindow::recover_from_fault(const char* what) {
    host_->forM_working(busy_off);
    show_box(internal_error_message(what), MB_ICONSTOP);
}

void MainWindow::report_problems(const OperationReport& report, IbdWork work) {
    if (!report.failures.empty()) {
        show_box(file_failures_message(report.failures, work), MB_ICONSTOP);
    }
    if (!report.refused_names.empty()) {
        show_box(refused_names_message(report.refused_names), MB_ICONINFORMATION);
    }
}

// Returns when the user closes the box. Until then the box's own loop goes on delivering timers
// and posted messages to this window, so operations keep the gate while they show one.
void MainWindow::show_box(const MessageText& message, UINT icon) {
    MessageBoxA(window_, message.text.c_str(), message.title.c_str(), MB_OK | icon);
}

void MainWindow::on_command_line_run() {
    KillTimer(window_, command_line_timer);
    ShowWindow(window_, SW_HIDE);
    int exit_code = exit_error;
    try {
        // Start-up's catalogue, with what the lock's last listing found wanting.
        CatalogueOutcome catalogue = catalogue_;
        const IbdLister list_ibds = [&] {
            auto ibd_files = list_ibds_now();
            catalogue = catalogue_;
            catalogue.add(ibd_listing_);
            return ibd_files;
        };
        exit_code =
            scan_commandlinE(state_, *host_, argument_text_, catalogue, list_ibds, lower_ansi_text);
    } catch (...) {
        // The run takes its error path also for its own faults; a fault while
        // it tells one still ends the program with the error code.
    }
    // Every file is written and closed and the windows are hidden: the
    // system takes them down with the process, sooner than the list's
    // thousands of entries are destroyed one by one.
    ExitProcess(static_cast<UINT>(exit_code));
}

} // namespace varnwick::win
