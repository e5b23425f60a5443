/*
 * Answers for many files from one listing of their folder. stamp() splits each path into folder
 * and name, has stamp_folder() read a folder the first time its spelling comes up, and looks the
 * name up in the map it gives back. The maps last for one call only, so the next call sees the
 * disk anew. No volume is filled in here: it stays 0 in each stamp.
 */
#include "checklist/file_stamper_win.h"

#include "win32/handles_win.h"

#include <cstddef>
#include <map>
#include <string>
#include <vector>

namespace varnwick {
namespace {

using FolderStamps = std::map<std::string, FileStamp>; // by the name as the A functions spell it

std::string ansi_name(const WCHAR* name, DWORD bytes) {
    // The length comes in bytes and the name has no closing null, so the count is passed on: 10
    // bytes are 5 characters.
    const int length = static_cast<int>(bytes / sizeof(WCHAR));
    const int needed = WideCharToMultiByte(CP_ACP, 0, name, length, nullptr, 0, nullptr, nullptr);
    std::string text(static_cast<std::size_t>(needed > 0 ? needed : 0), '\0');
    WideCharToMultiByte(CP_ACP, 0, name, length, text.data(), needed, nullptr, nullptr);
    return text;
}

FolderStamps stamp_folder(const std::string& folder) {
    FolderStamps stamps;
    // CreateFileA opens a directory only with FILE_FLAG_BACKUP_SEMANTICS.
    const HANDLE opened = CreateFileA(folder.c_str(), FILE_LIST_DIRECTORY,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    // An empty map makes each file asked for in this folder come out as not found.
    if (opened == INVALID_HANDLE_VALUE) {
        return stamps;
    }
    const win::KernelHandle directory(opened);
    // Each call fills the buffer with as many entries as fit and goes on
    // from there at the next; the entries are 8-byte aligned in it.
    std::vector<LONGLONG> buffer(8192);
    const auto buffer_bytes = static_cast<DWORD>(buffer.size() * sizeof(LONGLONG));
    while (GetFileInformationByHandleEx(directory.get(), FileIdBothDirectoryInfo, buffer.data(),
                                        buffer_bytes)) {
        const auto* bytes = reinterpret_cast<const std::byte*>(buffer.data());
        for (;;) {
            const auto& info = *reinterpret_cast<const FILE_ID_BOTH_DIR_INFO*>(bytes);
            if ((info.FileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
                FileStamp& stamp = stamps[ansi_name(info.FileName, info.FileNameLength)];
                stamp.found = true;
                stamp.size = static_cast<std::uint64_t>(info.EndOfFile.QuadPart);
                stamp.modified = info.LastWriteTime.QuadPart;
                stamp.changed = info.ChangeTime.QuadPart;
                stamp.file_id = static_cast<std::uint64_t>(info.FileId.QuadPart);
            }
            // The offset counts from the start of this entry; 0 marks the last entry in the
            // buffer, not in the folder, so the outer loop asks for more.
            if (info.NextEntryOffset == 0) {
                break;
            }
            bytes += info.NextEntryOffset;
        }
    }
    return stamps;
}

} // namespace

std::vector<FileStamp> WinFileStamper::stamp(const std::vector<std::string>& files) {
    std::map<std::string, FolderStamps> folders;
    std::vector<FileStamp> stamps;
    stamps.reserve(files.size());
    for (const auto& file : files) {
        // "Maps\a.ibd" gives the folder "Maps" and the name "a.ibd"; a bare "a.ibd" is looked for
        // in ".".
        const std::size_t cut = file.find_last_of("\\/");
        const std::string folder = cut == std::string::npos ? "." : file.substr(0, cut);
        const std::string name = cut == std::string::npos ? file : file.substr(cut + 1);
        auto listed = folders.find(folder);
        if (listed == folders.end()) {
            listed = folders.emplace(folder, stamp_folder(folder)).first;
        }
        const auto found = listed->second.find(name);
        stamps.push_back(found != listed->second.end() ? found->second : FileStamp{});
    }
    return stamps;
}

} // namespace varnwick
