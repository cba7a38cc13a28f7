// The three commands of packtool. Each returns the process exit code and
// reports its own errors.
#pragma once
#include <string>

inline constexpr char kToolName[] = "packtool";

// Every regular file of `folder` becomes a member named in lower case, in name
// order; a sub-folder, two names equal ignoring case or an unusable name fail.
int PackBuild(const std::string& folder, const std::string& archive);
// One line per member in directory order: name, a tab, the size in bytes.
int PackList(const std::string& archive);
// Writes each member into `folder` (made when missing) exactly as stored.
int PackExtract(const std::string& archive, const std::string& folder);
