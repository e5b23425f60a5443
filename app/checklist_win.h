#pragma once
// The checklist: a one-column list view with a check box per entry, item k
// showing custom_dds[k]. The tick is the item's state image (2 ticked,
// 1 not ticked).
#include "core/state.h"
#include "win32/handles_win.h"

#include <functional>
#include <optional>
#include <vector>

namespace varnwick::win {

struct TickChange {
    int entry;
    bool ticked;
};

class Checklist {
public:
    Checklist(HWND parent, HFONT font);
    Checklist(const Checklist&) = delete;
    Checklist& operator=(const Checklist&) = delete;

    HWND window() const { return list_; }
    // The entries' texts are not copied: the list asks for them when it
    // needs them (see entry_text), which makes thousands of entries cheap.
    void fill(const std::vector<CustomTexture>& entries);
    // LVN_GETDISPINFOA: the text of the asked entry of `entries`, the list
    // that fill was given.
    static void entry_text(NMLVDISPINFOA& info, const std::vector<CustomTexture>& entries);
    // Disabled while busy, its text dimmed to show it.
    void enable(bool enabled);
    // Brings the check boxes in line with the ticks; the changes this makes
    // are the program's own and start nothing. `between` runs now and then
    // on the way: thousands of ticks take tens of milliseconds under Wine.
    void show_ticks(const std::vector<CustomTexture>& entries,
                    const std::function<void()>& between);
    // Focuses and selects the entry and scrolls it into view.
    void set_current(int entry);
    // A tick changed by the user, read from LVN_ITEMCHANGED; nothing for
    // other changes and for those the program makes itself.
    std::optional<TickChange> user_tick_change(const NMLISTVIEW& change) const;
    // NM_CUSTOMDRAW: the current entry in the accent colour of the picture.
    LRESULT custom_draw(NMLVCUSTOMDRAW& draw) const;

private:
    bool ticked(int entry) const;
    void set_tick(int entry, bool ticked);

    HWND list_ = nullptr; // a child: its parent destroys it
    bool setting_ticks_ = false;
};

} // namespace varnwick::win
