/*
 * Checks what window_procedure does when the object behind a window throws. Each case creates a
 * real window on a Thrower that faults on one chosen message. The test then compares whether the
 * window was made and what on_fault recorded.
 */
#include "win32/window_class_win.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace varnwick::win {
namespace {

constexpr const char* class_name = "VarnwickWindowProcedureTest";
constexpr UINT faulting_message = WM_APP + 1;

enum class Fault { none, standard, other };

// A window object that throws from one message and records what it was told.
class Thrower {
public:
    Thrower(UINT message, Fault fault) : message_(message), fault_(fault) {}

    HWND window() const { return window_; }
    const std::string& told() const { return told_; }

private:
    // The procedure calls attach, handle and on_fault, which are all private here.
    friend LRESULT CALLBACK window_procedure<Thrower>(HWND, UINT, WPARAM, LPARAM);
    void attach(HWND window) { window_ = window; }
    void on_fault(const char* what) { told_ = what; }

    LRESULT handle(UINT message, WPARAM wparam, LPARAM lparam) {
        if (message == message_ && fault_ == Fault::standard) {
            throw std::runtime_error("out of room");
        }
        if (message == message_ && fault_ == Fault::other) {
            // An int is no std::exception, so it passes the first handler and ends in catch (...),
            // which reports "unknown fault".
            throw 7;
        }
        // Creation depends on this default: WM_NCCREATE must return TRUE for the window to be
        // made.
        return DefWindowProcA(window_, message, wparam, lparam);
    }

    UINT message_;
    Fault fault_;
    HWND window_ = nullptr;
    std::string told_;
};

HWND create(Thrower& thrower) {
    // The static makes the registration run once for all cases, since a class name can be
    // registered only once in a module.
    static const bool registered = [] {
        register_window_class(GetModuleHandleA(nullptr), class_name, window_procedure<Thrower>,
                              arrow_pointer());
        return true;
    }();
    (void)registered;
    // The last argument reaches the procedure as lpCreateParams in WM_NCCREATE.
    return CreateWindowExA(0, class_name, "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                           GetModuleHandleA(nullptr), &thrower);
}

struct FaultCase {
    const char* label;
    UINT message;
    Fault fault;
    // False where WM_CREATE faults: the procedure answers -1 and CreateWindowExA returns null.
    bool window_made;
    const char* told;
};

class WindowProcedureFault : public testing::TestWithParam<FaultCase> {};

// A fault never reaches the system: the object is told, and a window whose
// creation faulted is not made, so that nothing runs on half of it.
TEST_P(WindowProcedureFault, TellsTheObjectAndFailsOnlyAFaultyCreation) {
    const FaultCase& c = GetParam();
    // Declared before the window so that it is destroyed after it; the window holds a plain
    // pointer to it until WM_NCDESTROY.
    Thrower thrower(c.message, c.fault);
    const Window window(create(thrower));
    EXPECT_EQ(window.get() != nullptr, c.window_made);
    if (window) {
        // Zero is due with or without a fault: from DefWindowProcA in no_fault, from the end of
        // the procedure in fault_later. A fault after creation must leave the window alive.
        EXPECT_EQ(SendMessageA(window.get(), faulting_message, 0, 0), 0);
        EXPECT_NE(IsWindow(window.get()), FALSE);
    }
    EXPECT_EQ(thrower.told(), c.told);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WindowProcedureFault,
    testing::Values(
        FaultCase{"no_fault", faulting_message, Fault::none, true, ""},
        FaultCase{"standard_fault_creating", WM_CREATE, Fault::standard, false, "out of room"},
        FaultCase{"other_fault_creating", WM_CREATE, Fault::other, false, "unknown fault"},
        FaultCase{"fault_later", faulting_message, Fault::standard, true, "out of room"}),
    [](const testing::TestParamInfo<FaultCase>& value) { return std::string(value.param.label); });

} // namespace
} // namespace varnwick::win
