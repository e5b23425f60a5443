#pragma once
// Owners for the handles the plug-in takes: each is given back exactly once.
#include <windows.h>

#include <utility>

namespace brightmoth {

template <class Interface> class com_ptr {
public:
    com_ptr() = default;
    ~com_ptr() { reset(); }
    com_ptr(const com_ptr&) = delete;
    com_ptr& operator=(const com_ptr&) = delete;

    Interface* get() const { return pointer_; }
    Interface* operator->() const { return pointer_; }
    explicit operator bool() const { return pointer_ != nullptr; }
    // For functions that hand out a new reference through a void**.
    void** put() {
        reset();
        return reinterpret_cast<void**>(&pointer_);
    }
    void reset() {
        if (pointer_ != nullptr) {
            std::exchange(pointer_, nullptr)->Release();
        }
    }

private:
    Interface* pointer_ = nullptr;
};

// A GDI object deleted with DeleteObject unless given away.
template <class Handle> class gdi_object {
public:
    explicit gdi_object(Handle handle) : handle_(handle) {}
    ~gdi_object() {
        if (handle_ != nullptr) {
            DeleteObject(handle_);
        }
    }
    gdi_object(const gdi_object&) = delete;
    gdi_object& operator=(const gdi_object&) = delete;

    Handle get() const { return handle_; }
    explicit operator bool() const { return handle_ != nullptr; }
    Handle release() { return std::exchange(handle_, nullptr); }

private:
    Handle handle_;
};

class memory_dc {
public:
    memory_dc() : dc_(CreateCompatibleDC(nullptr)) {}
    ~memory_dc() {
        if (dc_ != nullptr) {
            DeleteDC(dc_);
        }
    }
    memory_dc(const memory_dc&) = delete;
    memory_dc& operator=(const memory_dc&) = delete;

    HDC get() const { return dc_; }
    explicit operator bool() const { return dc_ != nullptr; }

private:
    HDC dc_;
};

class paint_scope {
public:
    explicit paint_scope(HWND window) : window_(window) { dc_ = BeginPaint(window_, &paint_); }
    ~paint_scope() { EndPaint(window_, &paint_); }
    paint_scope(const paint_scope&) = delete;
    paint_scope& operator=(const paint_scope&) = delete;

    HDC dc() const { return dc_; }

private:
    HWND window_;
    PAINTSTRUCT paint_{};
    HDC dc_ = nullptr;
};

} // namespace brightmoth
