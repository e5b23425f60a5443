#include "linux/proc_scan_linux.h"

#include "catalogue/ascii_case.h"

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

// The words of the process's command line.
std::vector<std::string> command_words(const fs::path& process) {
    std::vector<std::string> words;
    const std::string line = read_all(process / "cmdline");
    for (std::size_t at = 0; at < line.size();) {
        const auto end = std::min(line.find('\0', at), line.size());
        words.push_back(line.substr(at, end - at));
        at = end + 1;
    }
    return words;
}

// The value of one variable of the process's environment, empty when unset.
std::string environment_value(const fs::path& process, const std::string& name) {
    const std::string environment = read_all(process / "environ");
    const std::string key = name + "=";
    for (std::size_t at = 0; at < environment.size();) {
        const auto end = std::min(environment.find('\0', at), environment.size());
        if (environment.compare(at, key.size(), key) == 0) {
            return environment.substr(at + key.size(), end - at - key.size());
        }
        at = end + 1;
    }
    return "";
}

// The prefix whose drives the process's Windows paths go through: its
// WINEPREFIX, else Wine's default prefix in its home.
std::string wine_prefix_of(const fs::path& process) {
    const std::string prefix = environment_value(process, "WINEPREFIX");
    if (!prefix.empty()) {
        return prefix;
    }
    const std::string home = environment_value(process, "HOME");
    return home.empty() ? "" : home + "/.wine";
}

bool is_exe_name(const std::string& path) {
    return path.size() > 4 &&
           equal_ignoring_ascii_case(std::string_view(path).substr(path.size() - 4), ".exe");
}

// The .exe files that the process maps, by their Linux paths: how a Wine
// process shows the Windows program that it runs.
std::vector<std::string> mapped_executables(const fs::path& process) {
    std::vector<std::string> files;
    std::istringstream maps(read_all(process / "maps"));
    for (std::string line; std::getline(maps, line);) {
        const auto path = line.find('/');
        if (path == std::string::npos) {
            continue;
        }
        std::string file = line.substr(path);
        if (is_exe_name(file) && std::find(files.begin(), files.end(), file) == files.end()) {
            files.push_back(std::move(file));
        }
    }
    return files;
}

struct RunFiles {
    // Its executable, the executables it maps, and the file that its first
    // command-line word names (the word itself where the prefix's drives are
    // not there to tell).
    std::vector<std::string> files;
    // A Varnwick program: its executable, an .exe that it maps, or the file
    // of its first word.
    bool varnwick = false;
    // Its executable could not be read: another user's process.
    bool hidden = false;
};

RunFiles run_files(const fs::path& process) {
    RunFiles run;
    std::error_code error;
    const fs::path exe = fs::read_symlink(process / "exe", error);
    if (error) {
        run.hidden =
            error == std::errc::permission_denied || error == std::errc::operation_not_permitted;
    } else {
        run.files.push_back(exe.string());
        run.varnwick = is_varnwick_program(exe.string());
    }
    for (auto& file : mapped_executables(process)) {
        run.varnwick = run.varnwick || is_varnwick_program(file);
        run.files.push_back(std::move(file));
    }
    const std::vector<std::string> words = command_words(process);
    const std::string word = words.empty() ? "" : words.front();
    const fs::path folder = fs::read_symlink(process / "cwd", error);
    const std::string prefix = wine_prefix_of(process);
    std::string file = file_of_first_word(word, error ? "" : folder.string(), prefix);
    // A Windows path that the process's own drives do not lead to names no
    // file of this install: another prefix may hold the same path. Where the
    // prefix's drives cannot be looked at, the word is all there is, and is
    // matched as written.
    if (file.empty() &&
        (prefix.empty() || !fs::is_directory(fs::path(prefix) / "dosdevices", error))) {
        file = word;
    }
    if (!file.empty()) {
        run.varnwick = run.varnwick || is_varnwick_program(file);
        run.files.push_back(std::move(file));
    }
    return run;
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
        if (pid.empty() || pid.find_first_not_of("0123456789") != std::string::npos ||
            std::find(starters.begin(), starters.end(), pid) != starters.end()) {
            continue;
        }
        const RunFiles run = run_files(it->path());
        std::string where;
        bool by_command_line = false;
        if (run.hidden) {
            for (const auto& word : command_words(it->path())) {
                if (names_game_executable(word, forms)) {
                    where = word;
                    by_command_line = true;
                    break;
                }
            }
        } else if (!run.varnwick) {
            for (const auto& candidate : run.files) {
                if (lies_below_game(candidate, forms)) {
                    where = candidate;
                    break;
                }
            }
        }
        if (where.empty()) {
            continue;
        }
        std::string name = read_all(it->path() / "comm");
        while (!name.empty() && name.back() == '\n') {
            name.pop_back();
        }
        found.push_back({std::stoi(pid), std::move(name), std::move(where), by_command_line});
    }
    return found;
}

} // namespace varnwick::linux_cli
