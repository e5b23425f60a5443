/*
 * Lets a test process ask the program under test about its state and drive its preset selector,
 * spots and tooltips. State comes from probe messages sent to the main window, and the waits are
 * built by polling those answers against a time bound. Counts compare a moment before an action
 * with a moment after it, so a caller has to read them before it clicks. Tooltip text is fetched
 * through memory in the other process, because that message carries a pointer.
 */
#include "tests/e2e/varnwick_windows.h"

#include "tests/e2e/message_box.h"
#include "tests/e2e/remote_buffer.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <chrono>

namespace varnwick::e2e {

// Goes through ask, not send, so that no answer stays distinct from an answer of 0.
std::optional<long> probe(const Window& main, probe::Question question) {
    const auto answer = main.ask(probe::message, question, 0);
    if (!answer) {
        return std::nullopt;
    }
    return static_cast<long>(*answer);
}

// An empty answer compares unequal to 1, so a window that is gone or too slow counts as not idle.
bool program_idle(const Window& main) {
    return probe(main, probe::ask_idle) == 1L;
}

// With -1 for no answer, waits for a count of at least 1 simply go on polling.
long probe_count(const Window& main, probe::Question question) {
    return probe(main, question).value_or(-1);
}

// CB_SETCURSEL does not notify the parent window, so the click has to follow. The selection is
// sent and the click posted, in that order, so the click finds the new index in place.
void apply_preset(const Window& main, int index) {
    select_preset(main.child(layout::id_preset_selector), index);
    click_spot(main.child(layout::id_enable_spot));
}

OperationCounts operation_counts(const Window& main) {
    return {probe_count(main, probe::ask_operations_ended),
            probe_count(main, probe::ask_lock_waits)};
}

// Takes counts read before the click. With 3 ended and 1 lock wait before, it needs 2 lock waits,
// still 3 ended, and a disabled checklist, all in the same look.
bool waits_busy_for_another_run(const Window& main, const OperationCounts& before, Millis bound) {
    return poll_until(
        [&] {
            return probe_count(main, probe::ask_lock_waits) == before.lock_waits + 1 &&
                   !main.child(layout::id_checklist).enabled() &&
                   probe_count(main, probe::ask_operations_ended) == before.operations_ended;
        },
        bound, 10ms);
}

Settled settle(const Program& program, const Window& main, Millis bound) {
    const auto give_up = std::chrono::steady_clock::now() + bound;
    // Both waits share one deadline: of a bound of 120 s, a barrier that takes 50 s leaves 70 s
    // for the rest.
    const auto left = [&] {
        return std::chrono::duration_cast<Millis>(give_up - std::chrono::steady_clock::now());
    };
    // Read before the barrier is posted; read afterwards, the count could already include it and
    // the wait would never see a rise.
    const long passed = probe_count(main, probe::ask_barriers_passed);
    if (passed < 0) {
        return Settled::timed_out;
    }
    // Posted messages are taken in order, so this one comes after clicks posted earlier. Without
    // it, an idle answer from before those clicks were handled could pass for the end.
    main.post(probe::message, probe::pass_barrier, 0);
    if (!poll_until([&] { return probe_count(main, probe::ask_barriers_passed) > passed; }, left(),
                    5ms)) {
        return Settled::timed_out;
    }
    Settled settled = Settled::timed_out;
    poll_until(
        [&] {
            // Looked at before idleness, so an open box wins even if the program also reports
            // idle.
            if (visible_message_box(program)) {
                settled = Settled::box;
            } else if (program_idle(main)) {
                settled = Settled::idle;
            }
            return settled != Settled::timed_out;
        },
        left(), 10ms);
    return settled;
}

bool first_operation_ends_without_box(const Program& program, const Window& main, Millis bound) {
    std::optional<Window> box;
    const bool ended = poll_until(
        [&] {
            box = visible_message_box(program);
            // Idle alone is not enough: the program may be idle before its first operation has
            // begun. A box ends the wait too, so it has to be told apart below.
            return box ||
                   (probe_count(main, probe::ask_operations_ended) >= 1 && program_idle(main));
        },
        bound, 20ms);
    if (box) {
        ADD_FAILURE() << "a box came up: " << read_message_box(*box);
        answer_ok(*box);
        return false;
    }
    return ended;
}

int bar_width(const Window& bar) {
    return static_cast<int>(bar.send(layout::bar_get_width, 0, 0));
}

void click_spot(const Window& spot) {
    spot.post_click(2, 2);
}

std::string tooltip_text(const Program& program, const Window& main, const Window& tool) {
    // The tooltip reads its question and writes the text in its own process.
    // In wide characters: Wine cuts the single-byte answer at 80 bytes, and a
    // tooltip that names a file holds more.
    constexpr std::size_t text_room = 1024;
    for (const Window& tips : program.windows_of_class(TOOLTIPS_CLASSA)) {
        // One remote block holds the structure at offset 0 and the text right behind it, at sizeof
        // info.
        const RemoteBuffer remote(program, sizeof(TTTOOLINFOW) + text_room * sizeof(wchar_t));
        TTTOOLINFOW info{};
        info.cbSize = sizeof info;
        info.hwnd = static_cast<HWND>(main.handle());
        info.uId = reinterpret_cast<UINT_PTR>(tool.handle());
        // This is an address in the program's memory, not in the test's; the tooltip writes there.
        info.lpszText = reinterpret_cast<wchar_t*>(remote.address(sizeof info));
        remote.write(0, &info, sizeof info);
        const wchar_t nothing = L'\0'; // left as it is when the tooltip lacks the tool
        remote.write(sizeof info, &nothing, sizeof nothing);
        tips.send(TTM_GETTEXTW, text_room, remote.address());
        std::wstring wide(text_room, L'\0');
        remote.read(sizeof info, wide.data(), text_room * sizeof(wchar_t));
        wide.erase(std::find(wide.begin(), wide.end(), L'\0'), wide.end());
        if (!wide.empty()) {
            // The first call only measures. Given an explicit length, it counts no terminator, so
            // the string gets exactly the bytes it needs.
            const int size =
                WideCharToMultiByte(CP_ACP, 0, wide.data(), static_cast<int>(wide.size()), nullptr,
                                    0, nullptr, nullptr);
            std::string text(static_cast<std::size_t>(size), '\0');
            WideCharToMultiByte(CP_ACP, 0, wide.data(), static_cast<int>(wide.size()), text.data(),
                                size, nullptr, nullptr);
            return text;
        }
    }
    return {};
}

int tooltip_tool_count(const Program& program) {
    int count = 0;
    for (const Window& tips : program.windows_of_class(TOOLTIPS_CLASSA)) {
        count += static_cast<int>(tips.send(TTM_GETTOOLCOUNT, 0, 0));
    }
    return count;
}

bool is_drop_down_list(const Window& selector) {
    const auto style =
        static_cast<DWORD>(GetWindowLongA(static_cast<HWND>(selector.handle()), GWL_STYLE));
    // The two low bits form one value, not separate flags: simple is 1, drop-down is 2 and
    // drop-down list is 3, so both bits are compared.
    return (style & 0x3) == CBS_DROPDOWNLIST;
}

int preset_count(const Window& selector) {
    return static_cast<int>(selector.send(CB_GETCOUNT, 0, 0));
}

std::string preset_text(const Window& selector, int index) {
    // Asked in the wide form and converted here: Wine hands the single-byte
    // form of CB_GETLBTEXT across processes in wide characters.
    const auto box = static_cast<HWND>(selector.handle());
    DWORD_PTR length = 0;
    if (!SendMessageTimeoutW(box, CB_GETLBTEXTLEN, static_cast<WPARAM>(index), 0, SMTO_NORMAL,
                             30000, &length) ||
        static_cast<LRESULT>(length) < 0) {
        return {};
    }
    // One more character for the terminator that CB_GETLBTEXT writes; the resize below drops it
    // again.
    std::wstring wide(static_cast<std::size_t>(length) + 1, L'\0');
    DWORD_PTR ignored = 0;
    SendMessageTimeoutW(box, CB_GETLBTEXT, static_cast<WPARAM>(index),
                        reinterpret_cast<LPARAM>(wide.data()), SMTO_NORMAL, 30000, &ignored);
    wide.resize(static_cast<std::size_t>(length));
    // Two bytes for each wide character plus one: 10 characters get 21 bytes. A conversion that
    // fails returns 0 and leaves the result empty.
    std::string text(wide.size() * 2 + 1, '\0');
    const int bytes =
        WideCharToMultiByte(CP_ACP, 0, wide.c_str(), static_cast<int>(wide.size()), text.data(),
                            static_cast<int>(text.size()), nullptr, nullptr);
    text.resize(static_cast<std::size_t>(bytes > 0 ? bytes : 0));
    return text;
}

void select_preset(const Window& selector, int index) {
    selector.send(CB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

// Gives -1 when nothing is selected.
int selected_preset(const Window& selector) {
    return static_cast<int>(selector.send(CB_GETCURSEL, 0, 0));
}

int selector_field_height(const Window& selector) {
    // An index of -1 asks for the height of the selection field instead of that of a list item.
    return static_cast<int>(selector.send(CB_GETITEMHEIGHT, static_cast<WPARAM>(-1), 0));
}

} // namespace varnwick::e2e
