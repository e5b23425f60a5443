#pragma once
// The terminal checklist's screen and keys: what one key does and how the
// screen then looks, on the checklist controller's operations. It is also
// the operations' host: their progress goes on the screen's note line.
#include "checklist/checklist_controller.h"
#include "checklist/file_stamper_linux.h"
#include "core/message_text.h"
#include "core/operation_host.h"
#include "core/state.h"
#include "ibd/install_lock.h"
#include "ibd/install_lock_linux.h"
#include "terminal/checklist_view.h"
#include "terminal/terminal_checklist_linux.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace varnwick::terminal {

// The smallest screen the checklist draws itself on.
inline constexpr int least_columns = 80;
inline constexpr int least_lines = 24;

class ChecklistApp final : public OperationHost, public LockWaiting {
public:
    ChecklistApp(State& state, const ChecklistSetup& setup);

    // The first reference scan, with its progress on the screen.
    void start();
    // One key as ncurses gives it (`code`: a KEY_ value, else a character);
    // false when the player leaves. Each write is done when this returns.
    bool handle(int key, bool code);
    // Draws the whole screen for the terminal's size and shows it.
    void draw();

    void forM_working(std::int16_t Workbyte) override { busy_ = Workbyte != 0; }
    void yield() override {}
    bool main_window_visible() const override { return true; }
    int bar_width(ProgressBar) const override { return bar_; }
    void set_bar_width(ProgressBar bar, int width) override;
    void set_current_entry(int index) override;
    void redraw_checklist() override {}
    void show_lock_wait(bool waiting, std::chrono::milliseconds bound) override;
    void pause(std::chrono::milliseconds time) override;

private:
    enum class Mode { list, filter, presets, message };
    using Operation = std::function<ChecklistOutcome()>;

    bool handle_list(int key, bool code);
    void handle_filter(int key, bool code);
    void handle_presets(int key, bool code);
    void click(int row, int column);
    void tick_current();
    void choose_preset(std::int16_t disablE_bit);
    void look_again();
    // Runs `operation` with its progress shown, then tells what went wrong
    // in a message and what was done on the note line. `writes`: refused
    // while the game runs. False when it did not run.
    bool operate(const Operation& operation, bool writes);
    void show_message(const MessageText& message);
    void draw_list(int first_row, int rows, int columns);
    void draw_box(const std::vector<std::string>& lines, int chosen);
    void draw_note_line();

    State& state_;
    const ChecklistSetup& setup_;
    LinuxInstallLock lock_;
    LinuxFileStamper stamper_;
    ChecklistController controller_;
    ChecklistView view_;
    Mode mode_ = Mode::list;
    std::string filter_typed_; // UTF-8, as typed
    std::size_t preset_cursor_ = 0;
    std::vector<std::string> message_lines_;
    std::string note_;
    bool busy_ = false;
    int bar_ = 0;
    int percent_ = -1;
    // The tick the player gave, shown while its write runs.
    std::optional<std::pair<std::size_t, bool>> ahead_;
};

} // namespace varnwick::terminal
