// Whole-file reading, folder listing and error reports shared by the content tools.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace tools {

// Prints "<tool>: <message>" to standard error; returns 1, a tool's failing exit code.
int Fail(const char* tool, const std::string& message);

bool ReadWholeFile(const std::string& path, std::string* bytes);

// The regular files directly inside `folder`, sorted by name; false when the
// folder cannot be read or holds a sub-folder (which the caller names in `error`).
bool ListPlainFiles(const std::string& folder, std::vector<std::string>* names, std::string* error);

// ASCII lower case: every data file name our tools write is lower case.
std::string LowerCase(const std::string& text);

}  // namespace tools
