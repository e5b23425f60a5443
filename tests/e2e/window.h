#pragma once
// A window of the program under test, seen from the test process. Only calls
// that pass no pointer to the other process (or that the system marshals).
#include <cstdint>
#include <optional>
#include <string>

namespace varnwick::e2e {

struct Rect {
    int left, top, width, height;
    bool operator==(const Rect&) const = default;
};

class Window {
public:
    Window() = default;
    explicit Window(void* handle) : handle_(handle) {}

    explicit operator bool() const { return handle_ != nullptr; }
    bool operator==(const Window&) const = default;
    void* handle() const { return handle_; }

    bool exists() const;
    bool visible() const;
    bool enabled() const;
    std::string text() const; // caption or control text
    // The caption as the system holds it, read without a message to the
    // window's thread: it answers also while that thread is busy.
    std::string caption_now() const;
    std::string class_name() const;
    Rect screen_rect() const;
    // No border, no title bar: a bare popup window.
    bool is_bare_popup() const;
    bool has_taskbar_entry() const;
    bool is_tool_window() const;
    Window child(int control_id) const; // empty when there is none
    Window owner() const;

    std::intptr_t send(unsigned message, std::uintptr_t wparam, std::intptr_t lparam) const;
    // As send, but empty when the window gave no answer (gone, or no answer
    // within the bound).
    std::optional<std::intptr_t> ask(unsigned message, std::uintptr_t wparam,
                                     std::intptr_t lparam) const;
    void post(unsigned message, std::uintptr_t wparam, std::intptr_t lparam) const;
    // A left click at (x, y) of the window's client area: button down, button up.
    void post_click(int x, int y) const;
    void post_key(unsigned virtual_key) const;

private:
    void* handle_ = nullptr;
};

struct Size {
    int width, height;
};
Size screen_size();

} // namespace varnwick::e2e
