#pragma once
// What a running game or a user does to the install's files from outside the
// program: holds a file open without sharing, or marks it read-only.
#include <filesystem>

namespace varnwick::e2e {

// A handle that shares nothing with anyone, the way the running game holds
// its maps; closed at the end.
class FileHold {
public:
    // Throws std::runtime_error when the file cannot be opened.
    explicit FileHold(const std::filesystem::path& file);
    ~FileHold();
    FileHold(const FileHold&) = delete;
    FileHold& operator=(const FileHold&) = delete;

private:
    void* handle_;
};

// The file's read-only attribute, taken away again at the end.
class ReadOnlyMark {
public:
    // Throws std::runtime_error when the attribute cannot be set.
    explicit ReadOnlyMark(const std::filesystem::path& file);
    ~ReadOnlyMark();
    ReadOnlyMark(const ReadOnlyMark&) = delete;
    ReadOnlyMark& operator=(const ReadOnlyMark&) = delete;

private:
    std::filesystem::path file_;
};

} // namespace varnwick::e2e
