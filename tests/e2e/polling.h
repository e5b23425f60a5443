#pragma once
// Waiting on another process: look again and again, up to a bound.
#include <chrono>
#include <thread>

namespace varnwick::e2e {

using namespace std::chrono_literals;
using Millis = std::chrono::milliseconds;

// True as soon as `condition()` holds; false when it still does not after `bound`.
template <typename Condition>
bool poll_until(Condition condition, Millis bound, Millis interval = 5ms) {
    const auto give_up = std::chrono::steady_clock::now() + bound;
    for (;;) {
        if (condition()) {
            return true;
        }
        if (std::chrono::steady_clock::now() >= give_up) {
            return false;
        }
        std::this_thread::sleep_for(interval);
    }
}

} // namespace varnwick::e2e
