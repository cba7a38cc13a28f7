/*
 * Packs the plain files of a folder into one archive, built wholly in memory and written by a
 * single call at the end. The first loop checks each name and appends the file's bytes to `data`,
 * noting offset and size; the second turns those notes into the directory behind the data. A bad
 * name, an unreadable file or too much data therefore ends the build before the output path is
 * touched.
 */
#include <algorithm>
#include <set>
#include <vector>

#include "pack_tool.h"
#include "platform/archive.h"
#include "tools/le_writer.h"
#include "tools/tool_files.h"

namespace {

// Takes printable ASCII only, 0x20 to 0x7E, without separators or colon, so a name with any
// accented or other non-ASCII byte is refused.
bool NameUsable(const std::string& name) {
  if (name.empty() || name.size() > kArchiveMaxNameLength || name == "." || name == "..") return false;
  for (unsigned char c : name)
    if (c < 0x20 || c >= 0x7F || c == '/' || c == '\\' || c == ':') return false;
  return true;
}

}  // namespace

int PackBuild(const std::string& folder, const std::string& archive) {
  std::vector<std::string> files;
  std::string error;
  if (!tools::ListPlainFiles(folder, &files, &error)) return tools::Fail(kToolName, error);
  if (files.size() > kArchiveMaxMembers) return tools::Fail(kToolName, folder + ": too many files");
  // Members in order of their stored (lower-case) names, so a build is reproducible.
  std::stable_sort(files.begin(), files.end(),
                   [](const std::string& a, const std::string& b) { return tools::LowerCase(a) < tools::LowerCase(b); });

  struct Member {
    std::string name;
    uint32_t offset;
    uint32_t size;
  };
  std::vector<Member> members;
  std::set<std::string> seen;
  std::string data;
  for (const std::string& file : files) {
    std::string name = tools::LowerCase(file);
    if (!NameUsable(name)) return tools::Fail(kToolName, folder + "/" + file + ": not usable as a member name");
    if (!seen.insert(name).second)
      return tools::Fail(kToolName, folder + "/" + file + ": another file has this name in another letter case");
    std::string bytes;
    if (!tools::ReadWholeFile(folder + "/" + file, &bytes)) return tools::Fail(kToolName, folder + "/" + file + ": cannot be read");
    // Offsets and the directory position are 32-bit fields. Checking before the append keeps the
    // casts here and in the header from cutting off high bits.
    if (kArchiveHeaderSize + data.size() + bytes.size() > 0xFFFFFFFFull)
      return tools::Fail(kToolName, archive + ": the archive would pass 4 GiB");
    // Must run before the append, while data.size() is still this member's start. Offsets count
    // from the start of the archive: after a first file of 10 bytes, the second lies at
    // kArchiveHeaderSize + 10.
    members.push_back({name, uint32_t(kArchiveHeaderSize + data.size()), uint32_t(bytes.size())});
    data += bytes;
  }

  LeWriter out;
  out.Raw(kArchiveMagic, 4);
  out.U16(kArchiveVersion);
  out.U16(0);  // flags
  out.U32(uint32_t(members.size()));
  out.U32(uint32_t(kArchiveHeaderSize + data.size()));  // the directory follows the data
  out.Raw(data.data(), data.size());
  for (const Member& m : members) {
    out.U32(m.offset);
    out.U32(m.size);
    out.U16(uint32_t(m.name.size()));
    out.Raw(m.name.data(), m.name.size());
  }
  if (!WriteFileBytes(archive.c_str(), out.bytes, &error)) return tools::Fail(kToolName, error);
  return 0;
}
