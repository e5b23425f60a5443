#include "linux/proc_scan_linux.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <system_error>
#include <unistd.h>

namespace varnwick::linux_cli {

namespace fs = std::filesystem;

namespace {

std::string read_all(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

std::vector<std::string> command_words(const fs::path& process) {
    std::vector<std::string> words;
    std::string word;
    for (const char c : read_all(process / "cmdline")) {
        if (c == '\0') {
            words.push_back(std::move(word));
            word.clear();
        } else {
            word += c;
        }
    }
    if (!word.empty()) {
        words.push_back(std::move(word));
    }
    return words;
}

} // namespace

std::vector<RunningProcess> running_game_processes(const GameFolderForms& forms) {
    std::vector<RunningProcess> found;
    const std::string self = std::to_string(getpid());
    std::error_code error;
    for (fs::directory_iterator it("/proc", error), end; !error && it != end; it.increment(error)) {
        const std::string pid = it->path().filename().string();
        if (pid.empty() || pid.find_first_not_of("0123456789") != std::string::npos ||
            pid == self) {
            continue;
        }
        std::error_code link_error;
        std::vector<std::string> candidates;
        const fs::path exe = fs::read_symlink(it->path() / "exe", link_error);
        if (!link_error) {
            candidates.push_back(exe.string());
        }
        for (auto& word : command_words(it->path())) {
            candidates.push_back(std::move(word));
        }
        for (const auto& candidate : candidates) {
            if (lies_below_game(candidate, forms)) {
                std::string name = read_all(it->path() / "comm");
                while (!name.empty() && name.back() == '\n') {
                    name.pop_back();
                }
                found.push_back({std::stoi(pid), std::move(name), candidate});
                break;
            }
        }
    }
    return found;
}

} // namespace varnwick::linux_cli
