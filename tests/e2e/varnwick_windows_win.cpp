#include "tests/e2e/varnwick_windows.h"

#include <windows.h>

namespace varnwick::e2e {

int bar_width(const Window& bar) {
    return static_cast<int>(bar.send(WM_USER + 1, 0, 0));
}

void click_spot(const Window& spot) {
    spot.post_click(2, 2);
}

bool is_drop_down_list(const Window& selector) {
    const auto style =
        static_cast<DWORD>(GetWindowLongA(static_cast<HWND>(selector.handle()), GWL_STYLE));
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
    if (!SendMessageTimeoutW(box, CB_GETLBTEXTLEN, static_cast<WPARAM>(index), 0, SMTO_ABORTIFHUNG,
                             5000, &length) ||
        static_cast<LRESULT>(length) < 0) {
        return {};
    }
    std::wstring wide(static_cast<std::size_t>(length) + 1, L'\0');
    DWORD_PTR ignored = 0;
    SendMessageTimeoutW(box, CB_GETLBTEXT, static_cast<WPARAM>(index),
                        reinterpret_cast<LPARAM>(wide.data()), SMTO_ABORTIFHUNG, 5000, &ignored);
    wide.resize(static_cast<std::size_t>(length));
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

int selected_preset(const Window& selector) {
    return static_cast<int>(selector.send(CB_GETCURSEL, 0, 0));
}

} // namespace varnwick::e2e
