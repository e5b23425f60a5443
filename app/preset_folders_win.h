#pragma once
// The folders that the program looks in for Presets.ini, as the system names
// them, and whether something of a name is there.
#include <windows.h>

#include <string>

namespace varnwick::win {

// The current folder; empty when the system cannot give it.
std::string current_folder();
// The folder that holds varnwick.exe; empty when the system cannot give it.
std::string program_folder();
bool something_named(const std::string& path);

} // namespace varnwick::win
