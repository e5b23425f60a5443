#include "ibd/held_write_hook.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

namespace varnwick {

void after_name_write() {
    // Read once: the hold is for the first write of the process only.
    static const char* const folder = std::getenv(held_write_variable);
    static bool held = false;
    if (folder == nullptr || held) {
        return;
    }
    held = true;
    const std::filesystem::path place = folder;
    std::ofstream(place / held_write_held_file).put('\n');
    std::error_code error;
    while (!std::filesystem::exists(place / held_write_go_file, error)) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

} // namespace varnwick
