/*
 * Replaces the host table's file operations with versions that hand out PackHandle entries from a
 * fixed pool, so callers use plain files, archive members and save streams alike. PackOpen picks
 * the route from the path, and the handle's kind then steers later calls to the saved host
 * functions, the archive library or the save stream. Archives opened on the way stay in a slot
 * table until ShutdownPackLayer, so later opens in the same archive reuse them. InstallPackLayer
 * must run first, because plain files depend on the copy it takes.
 */
#include "files/pack_layer.h"

#include <cctype>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "os/os_files.h"
#include "platform/archive.h"
#include "platform/debug_trace.h"
#include "platform/global_lock.h"
#include "platform/string_list.h"
#include "platform/text_names.h"

namespace {

// Fixed arrays searched from the start: opening and closing never allocate.
PackHandle handles[kPackHandleCount];
Archive* archive_slots[kArchiveSlotCount];
char archive_paths[kArchiveSlotCount][kMemberPathLimit + 1];
HostServices saved{};
char split_buffer[kMemberPathLimit + 1];  // used only under the global lock

constexpr int32_t kNameBuckets = 64;
constexpr int32_t kArchiveFlags = 0;

int reserved_file_slot() { return 0; }

bool is_separator(char c) { return c == '/' || c == '\\'; }

}  // namespace

bool PackModeIsWrite(const char* mode) {
  return mode && (mode[0] == 'w' || mode[0] == 'a' || std::strchr(mode, '+'));
}

bool PackModeIsSave(const char* mode) { return PackModeIsWrite(mode) && std::strchr(mode, 's'); }

// The copy into saved is taken before the slots change, so it holds the host's own functions. Run
// this once per table: a second call would save PackOpen as the host's Open, and a plain open
// would then call itself without end.
int InstallPackLayer(HostServices* table) {
  ArchiveLibraryInit(table);
  std::memset(handles, 0, sizeof handles);
  std::memset(archive_slots, 0, sizeof archive_slots);
  std::memset(archive_paths, 0, sizeof archive_paths);
  saved = *table;
  table->Open = PackOpen;
  table->Close = PackClose;
  table->Read = PackRead;
  table->ReadLine = PackReadLine;
  table->Write = PackWrite;
  table->AtEnd = PackAtEnd;
  table->Tell = PackTell;
  table->Seek = PackSeek;
  table->PrintF = PackPrintF;
  table->ReservedFile = reserved_file_slot;
  return 1;
}

void ShutdownPackLayer() {
  GlobalLockGuard hold;
  for (int i = 0; i < kArchiveSlotCount; ++i) {
    if (archive_slots[i]) ArchiveClose(archive_slots[i]);
    archive_slots[i] = nullptr;
    archive_paths[i][0] = 0;
  }
  ArchiveLibraryShutdown();
}

// For "walls.pak/brick.tex" last is at offset 9 and end at 5, where ".pak" is compared ignoring
// case. ".pak/x" fails the length test, which also keeps end[-1] inside the string, and "a/.pak/x"
// fails because the archive has no name before the marker.
bool IsPackPath(const char* path) {
  if (!path) return false;
  const char* last = nullptr;
  for (const char* p = path; *p; ++p)
    if (is_separator(*p)) last = p;
  const size_t marker = sizeof kArchiveMarker - 1;
  if (!last || size_t(last - path) <= marker) return false;
  const char* end = last - marker;  // the archive's component must end in the marker
  if (is_separator(end[-1])) return false;
  for (size_t k = 0; k < marker; ++k)
    if (std::tolower(static_cast<unsigned char>(end[k])) != kArchiveMarker[k]) return false;
  return true;
}

// Returns the archive already held under this path or opens it into the first free slot. A failed
// open is not remembered, so the next request tries again.
Archive* PackFindArchive(const char* archive_path) {
  GlobalLockGuard hold;
  size_t n = std::strlen(archive_path);
  if (n > kMemberPathLimit) return nullptr;
  int free_slot = -1;
  for (int i = 0; i < kArchiveSlotCount; ++i) {
    if (!archive_slots[i]) {
      if (free_slot < 0) free_slot = i;
    } else if (std::strcmp(archive_paths[i], archive_path) == 0) {
      return archive_slots[i];
    }
  }
  if (free_slot < 0) return nullptr;
  Archive* a = ArchiveOpen(archive_path, kNameBuckets, kArchiveFlags);
  if (!a) return nullptr;
  archive_slots[free_slot] = a;
  std::memcpy(archive_paths[free_slot], archive_path, n + 1);
  return a;
}

// Only finds an entry and does not claim it: the caller must hold the global lock until it has set
// kind, or two opens could get the same handle.
PackHandle* PackAllocHandle() {
  for (PackHandle& h : handles)
    if (h.kind == kPackFree) return &h;
  return nullptr;
}

// Splits at the last separator: "textures/walls.pak/brick.tex" opens member "brick.tex" of archive
// "textures/walls.pak". PackFindArchive takes the guard again, so the global lock must be one its
// holder can re-enter.
PackHandle* PackOpenMember(const char* path, const char* mode) {
  GlobalLockGuard hold;
  size_t n = std::strlen(path);
  if (n > kMemberPathLimit) {
    DebugTrace("%.64s...: member path longer than %d bytes", path, kMemberPathLimit);
    return nullptr;
  }
  if (PackModeIsWrite(mode)) return nullptr;  // members are read-only
  std::memcpy(split_buffer, path, n + 1);
  char* cut = nullptr;
  for (char* p = split_buffer; *p; ++p)
    if (is_separator(*p)) cut = p;
  if (!cut) return nullptr;
  *cut = 0;
  Archive* archive = PackFindArchive(split_buffer);
  if (!archive) return nullptr;
  ArchiveMember* member = ArchiveOpenMember(archive, cut + 1);
  if (!member) return nullptr;
  PackHandle* h = PackAllocHandle();
  if (!h) {
    ArchiveCloseMember(member);
    return nullptr;
  }
  *h = PackHandle{kPackMember, std::strchr(mode ? mode : "", 'b') ? 0 : 1, member};
  return h;
}

PackHandle* PackOpenPlain(const char* path, const char* mode) {
  GlobalLockGuard hold;
  if (PackModeIsSave(mode)) {
    // The handle is looked up before the save opens, so a full pool never starts a save that no
    // handle could commit. If the open fails, the entry is still marked free and nothing needs
    // undoing.
    PackHandle* h = PackAllocHandle();
    if (!h) return nullptr;
    SaveFile* file = os_save_open(path);
    if (!file) return nullptr;
    *h = PackHandle{kPackSave, 0, file};
    return h;
  }
  HostFile file = saved.Open(path, mode);
  if (!file) return nullptr;
  PackHandle* h = PackAllocHandle();
  if (!h) {
    saved.Close(file);
    return nullptr;
  }
  *h = PackHandle{kPackPlain, 0, file};
  return h;
}

HostFile PackOpen(const char* path, const char* mode) {
  if (!path || !mode) return nullptr;
  GlobalLockGuard hold;
  return IsPackPath(path) ? PackOpenMember(path, mode) : PackOpenPlain(path, mode);
}

void ListPackMembers(const char* archive_path, const char* extension, StringList* list) {
  GlobalLockGuard hold;
  Archive* archive = PackFindArchive(archive_path);
  if (!archive || !list) return;
  for (int32_t i = 0; i < ArchiveMemberCount(archive); ++i) {
    const char* name = ArchiveMemberName(archive, i);
    const char* ext = name;
    FindExtension(&ext);
    if (ext == name && *ext != '.') continue;  // no dot
    if (!TextEqualsNoCase(ext + 1, extension ? extension : "")) continue;
    if (list->ContainsNoCase(name)) continue;
    list->Append(name);
  }
}

// Frees the entry whatever the close returns, so a second Close of the same handle finds kPackFree
// and returns -1 until the entry is reused. The lock keeps another open from taking the entry
// before inner has been read. For a save, the result is that of the commit.
int PackClose(HostFile file) {
  GlobalLockGuard hold;
  PackHandle* h = static_cast<PackHandle*>(file);
  if (!h) return -1;
  int32_t kind = h->kind;
  h->kind = kPackFree;
  switch (kind) {
    case kPackPlain: return saved.Close(h->inner);
    case kPackMember: ArchiveCloseMember(static_cast<ArchiveMember*>(h->inner)); return 0;
    case kPackSave: return os_save_commit(static_cast<SaveFile*>(h->inner));
    default: return -1;
  }
}

size_t PackRead(HostFile file, void* buffer, size_t count) {
  PackHandle* h = static_cast<PackHandle*>(file);
  if (!h) return 0;
  switch (h->kind) {
    case kPackPlain: return saved.Read(h->inner, buffer, count);
    case kPackMember: return ArchiveRead(static_cast<ArchiveMember*>(h->inner), buffer, count);
    default: return 0;
  }
}

// Only text-mode members are changed: "ab\r\n" becomes "ab\n". Plain files come back as the host
// reads them.
char* PackReadLine(HostFile file, char* buffer, int max) {
  PackHandle* h = static_cast<PackHandle*>(file);
  if (!h) return nullptr;
  if (h->kind == kPackPlain) return saved.ReadLine(h->inner, buffer, max);
  if (h->kind != kPackMember) return nullptr;
  ArchiveMember* m = static_cast<ArchiveMember*>(h->inner);
  char* line = ArchiveReadLine(m, buffer, max);
  if (!line || !h->text_mode) return line;
  size_t n = std::strlen(line);
  if (n >= 2 && line[n - 2] == '\r' && line[n - 1] == '\n') {
    line[n - 2] = '\n';
    line[n - 1] = 0;
  } else if (n >= 1 && line[n - 1] == '\r') {
    // The buffer filled right after a CR: take its LF now so no piece keeps the CR.
    char next = 0;
    // At the end of the member nothing is read and the CR stays. A byte other than LF is put back
    // by seeking one back from the current position, so the next read still gets it.
    if (ArchiveRead(m, &next, 1) == 1) {
      if (next == '\n')
        line[n - 1] = '\n';
      else
        ArchiveSeek(m, -1, 1);
    }
  }
  return line;
}

size_t PackWrite(HostFile file, const void* buffer, size_t count) {
  PackHandle* h = static_cast<PackHandle*>(file);
  if (!h) return 0;
  switch (h->kind) {
    case kPackPlain: return saved.Write(h->inner, buffer, count);
    case kPackSave: return os_save_write(static_cast<SaveFile*>(h->inner), buffer, count);
    default: return 0;
  }
}

int PackAtEnd(HostFile file) {
  PackHandle* h = static_cast<PackHandle*>(file);
  if (!h) return 1;
  switch (h->kind) {
    case kPackPlain: return saved.AtEnd(h->inner);
    case kPackMember: return ArchiveAtEnd(static_cast<ArchiveMember*>(h->inner));
    default: return 1;
  }
}

long PackTell(HostFile file) {
  PackHandle* h = static_cast<PackHandle*>(file);
  if (!h) return 0;
  switch (h->kind) {
    case kPackPlain: return saved.Tell(h->inner);
    case kPackMember: return ArchiveTell(static_cast<ArchiveMember*>(h->inner));
    case kPackSave: return os_save_tell(static_cast<SaveFile*>(h->inner));
    default: return 0;
  }
}

int PackSeek(HostFile file, long offset, int whence) {
  PackHandle* h = static_cast<PackHandle*>(file);
  if (!h) return -1;
  switch (h->kind) {
    case kPackPlain: return saved.Seek(h->inner, offset, whence);
    // ArchiveSeek reports success as non-zero, the reverse of the 0 returned here.
    case kPackMember: return ArchiveSeek(static_cast<ArchiveMember*>(h->inner), offset, whence) ? 0 : -1;
    case kPackSave: return os_save_seek(static_cast<SaveFile*>(h->inner), offset, whence);
    default: return -1;
  }
}

// Formats into the local buffer first and learns the full length n from that pass. Up to 511 bytes
// fit with the terminator; 512 or more are formatted again into a block of n + 1 bytes.
int PackPrintF(HostFile file, const char* format, ...) {
  char local[512];
  va_list args;
  va_start(args, format);
  va_list again;
  // The first vsnprintf uses args up, so the second pass needs its own copy, which has to be ended
  // on every path.
  va_copy(again, args);
  int n = std::vsnprintf(local, sizeof local, format, args);
  va_end(args);
  if (n < 0) {
    va_end(again);
    return -1;
  }
  char* text = local;
  if (size_t(n) >= sizeof local) {
    text = static_cast<char*>(saved.Allocate(size_t(n) + 1));
    if (text) std::vsnprintf(text, size_t(n) + 1, format, again);
  }
  va_end(again);
  if (!text) return -1;
  size_t written = PackWrite(file, text, size_t(n));
  if (text != local) saved.Free(text);
  return written == size_t(n) ? n : -1;
}
