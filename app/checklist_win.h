#pragma once
// The checklist: a one-column list view with a check box per entry, item k
// showing custom_dds[k]. The list holds no entries of its own: it asks for an
// entry's text and tick when it needs them (an owner-data list), so that
// thousands of entries and ticks cost the list nothing until they are shown.
// The tick is the item's state image (2 ticked, 1 not ticked). The program
// draws the rows (checklist_rows_win.h).
#include "app/checklist_rows_win.h"
#include "core/state.h"
#include "presets/command_line.h"
#include "win32/handles_win.h"

#include <optional>
#include <string_view>
#include <vector>

namespace varnwick::win {

class Checklist {
public:
    Checklist(HWND parent, HFONT font);
    Checklist(const Checklist&) = delete;
    Checklist& operator=(const Checklist&) = delete;

    HWND window() const { return list_; }
    // Shows the entries, asked for by their index in custom_dds; each twin
    // with its folder after its name.
    void fill(const std::vector<CustomTexture>& entries);
    // LVN_GETDISPINFOA: the text and the tick of the asked entry of
    // `entries`, the list that fill was given.
    static void entry_display(NMLVDISPINFOA& info, const std::vector<CustomTexture>& entries);
    // LVN_ODFINDITEMA or LVN_ODFINDITEMW, the search by typing: the entry of
    // `entries` that the letters lead to, or -1.
    static LRESULT typed_entry(const NMHDR& header, const std::vector<CustomTexture>& entries,
                               const LowerCase& lower);
    // Disabled while busy, its text dimmed to show it.
    void enable(bool enabled);
    // Has the list drawn again if any tick differs from what it was last
    // told: once for all of them, so that a second call after the same
    // changes draws nothing.
    void show_ticks(const std::vector<CustomTexture>& entries);
    // Has the entry drawn again with its tick.
    void show_tick(int entry, bool ticked);
    // Focuses and selects the entry and scrolls it into view.
    void set_current(int entry);
    // The entry whose check box the user has toggled: a click on the box
    // (NM_CLICK) or the space bar on the current entry (LVN_KEYDOWN); nothing
    // for any other notification. The list does not toggle the box itself.
    std::optional<int> toggled_entry(const NMHDR& header) const;
    // NM_CUSTOMDRAW: draws each row of `entries` itself, the current entry
    // in the accent colour of the picture.
    LRESULT custom_draw(const NMLVCUSTOMDRAW& draw, const std::vector<CustomTexture>& entries);

private:
    HWND list_; // a child: its parent destroys it
    ChecklistRows rows_;
    std::vector<bool> shown_;                    // each entry's tick, as the list was last told
    std::vector<std::string_view> twin_folders_; // of the entries that fill was given
};

} // namespace varnwick::win
