/*
 * Reads archives by walking the members by index and loading each one whole through MemberBytes,
 * then prints its size or writes it out as a file. Both commands stop at the first member that
 * fails, and close the archive on that path too. Lines already printed and files already written
 * stay.
 */
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "pack_tool.h"
#include "platform/archive.h"
#include "tools/le_writer.h"
#include "tools/tool_files.h"

namespace {

constexpr int32_t kNameBuckets = 64;

// Reads a whole member; false when it cannot be opened.
bool MemberBytes(Archive* archive, const char* name, std::string* bytes) {
  ArchiveMember* m = ArchiveOpenMember(archive, name);
  if (!m) return false;
  bytes->clear();
  char buffer[65536];
  // Reads in pieces of up to 64 KiB; a return of 0 is taken as the end of the member, so an empty
  // member gives empty bytes and still counts as success.
  for (size_t n; (n = ArchiveRead(m, buffer, sizeof buffer)) > 0;) bytes->append(buffer, n);
  ArchiveCloseMember(m);
  return true;
}

}  // namespace

int PackList(const std::string& path) {
  Archive* archive = ArchiveOpen(path.c_str(), kNameBuckets, 0);
  if (!archive) return tools::Fail(kToolName, path + ": not a readable pack archive (run with WS_VERBOSE=1 for why)");
  int result = 0;
  for (int32_t i = 0; i < ArchiveMemberCount(archive); ++i) {
    const char* name = ArchiveMemberName(archive, i);
    std::string bytes;
    if (!MemberBytes(archive, name, &bytes)) {
      result = tools::Fail(kToolName, path + ": member " + name + " cannot be opened");
      break;
    }
    // The size is the count of bytes actually read, so listing goes through the contents of every
    // member.
    std::printf("%s\t%zu\n", name, bytes.size());
  }
  ArchiveClose(archive);
  return result;
}

int PackExtract(const std::string& path, const std::string& folder) {
  Archive* archive = ArchiveOpen(path.c_str(), kNameBuckets, 0);
  if (!archive) return tools::Fail(kToolName, path + ": not a readable pack archive (run with WS_VERBOSE=1 for why)");
  std::error_code ec;
  // The error-code form reports failure through `ec`, not by a filesystem exception. The code is
  // not looked at: a folder that cannot be made shows up when the first member is written.
  std::filesystem::create_directories(folder, ec);
  int result = 0;
  // Member names hold no separators and are never "." or "..": the archive
  // reader refuses such names, so every output stays inside `folder`.
  for (int32_t i = 0; i < ArchiveMemberCount(archive) && result == 0; ++i) {
    const char* name = ArchiveMemberName(archive, i);
    std::string bytes, error;
    if (!MemberBytes(archive, name, &bytes))
      result = tools::Fail(kToolName, path + ": member " + name + " cannot be opened");
    else if (!WriteFileBytes((folder + "/" + name).c_str(), std::vector<uint8_t>(bytes.begin(), bytes.end()), &error))
      result = tools::Fail(kToolName, error);
  }
  ArchiveClose(archive);
  return result;
}
