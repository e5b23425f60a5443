/*
 * Finds the processes that use the game's folder by walking the numbered folders of /proc. The
 * executable and the command-line words of a process are its candidates, and the first one below
 * the game's folder puts it on the list. This process and its chain of parents are collected
 * before the walk and left out of it. A read that fails gives empty text, so a process that ends
 * midway adds no candidates.
 */
#include "linux/proc_scan_linux.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <system_error>
#include <unistd.h>

namespace varnwick::linux_cli {

namespace fs = std::filesystem;

namespace {

// Reads up to the end of the stream instead of asking for a size, since files such as
// /proc/PID/cmdline give their size as 0.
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
        // A zero byte ends each word, so "a\0b\0" gives two words. Text after the last zero byte
        // is kept by the check below the loop.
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

// The parent's id from /proc/PID/stat: the field after the name, which is in
// parentheses and may hold blanks and parentheses itself.
std::string parent_of(const std::string& pid) {
    const std::string stat = read_all(fs::path("/proc") / pid / "stat");
    // For "12 (a) b) S 7" the last parenthesis is the one after b, which leaves "S" as the state
    // and "7" as the parent.
    const auto name_end = stat.rfind(')');
    if (name_end == std::string::npos) {
        return "";
    }
    std::istringstream fields(stat.substr(name_end + 1));
    std::string state;
    std::string parent;
    fields >> state >> parent;
    return parent;
}

// This process and those that started it: a shell or terminal that started
// this program from the game's folder is no process of the game.
std::vector<std::string> this_process_and_its_starters() {
    std::vector<std::string> chain{std::to_string(getpid())};
    // The climb ends at a process that cannot be read, at parent 0, which means none, or at an id
    // already in the chain. The limit of 64 bounds it in any case.
    while (chain.size() < 64) {
        const std::string parent = parent_of(chain.back());
        if (parent.empty() || parent == "0" ||
            std::find(chain.begin(), chain.end(), parent) != chain.end()) {
            break;
        }
        chain.push_back(parent);
    }
    return chain;
}

} // namespace

std::vector<RunningProcess> running_game_processes(const GameFolderForms& forms) {
    std::vector<RunningProcess> found;
    const std::vector<std::string> starters = this_process_and_its_starters();
    std::error_code error;
    for (fs::directory_iterator it("/proc", error), end; !error && it != end; it.increment(error)) {
        const std::string pid = it->path().filename().string();
        // Only names made wholly of digits are processes; /proc also holds entries such as "self"
        // and "meminfo".
        if (pid.empty() || pid.find_first_not_of("0123456789") != std::string::npos ||
            std::find(starters.begin(), starters.end(), pid) != starters.end()) {
            continue;
        }
        std::error_code link_error;
        std::vector<std::string> candidates;
        // Under Wine this link names Wine's own loader, and the game shows only in the command
        // line, so an unreadable or foreign executable does not end the look at a process.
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
                // A process is listed once, with its first match; the executable is tried before
                // the words.
                break;
            }
        }
    }
    return found;
}

} // namespace varnwick::linux_cli
