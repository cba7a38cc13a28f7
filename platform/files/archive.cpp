/*
 * Reads pack archives straight from bytes in memory, usually a mapped file. Opening validates the
 * header and the whole directory before it allocates anything, then builds an entry table and a
 * hash index of lower-case names. Opening a member looks up its folded name and returns a small
 * cursor into the archive's bytes, which the read, seek and line functions move.
 * ArchiveLibraryInit has to run first, since all blocks come from the heap functions it stores.
 */
#include "platform/archive.h"

#include <cctype>
#include <cstring>

#include "files/archive_directory.h"
#include "os/os_files.h"
#include "platform/debug_trace.h"
#include "platform/name_hash.h"

namespace {

struct Entry {
  uint32_t offset;
  uint32_t size;
  const char* name;    // as stored
  const char* folded;  // lower case, the lookup key
};

HostServices heap{};  // only the heap slots are used

// Built byte by byte, so the file is read as little-endian on any host and at any alignment.
uint32_t read_u32(const uint8_t* p) {
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
uint16_t read_u16(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }

bool name_byte_ok(uint8_t c) { return c >= 0x20 && c < 0x7F && c != '/' && c != '\\' && c != ':'; }

}  // namespace

struct Archive {
  const uint8_t* bytes;
  size_t size;
  // True when the bytes are a file mapping that this archive must undo on close.
  bool mapped;
  int32_t count;
  Entry* entries;
  // One block holding two terminated strings per member, the stored name and its folded form; the
  // entries point into it.
  char* names;
  NameHash* index;
};

struct ArchiveMember {
  const uint8_t* data;
  uint32_t size;
  // Stays between 0 and size; the reading functions subtract it from size and rely on that.
  uint32_t position;
};

int ArchiveLibraryInit(const HostServices* table) {
  heap = *table;
  return 1;
}

void ArchiveLibraryShutdown() {}

namespace {

// Reports the problem and returns null, so a check can report and leave in one statement.
Archive* fail(const char* label, size_t offset, const char* why) {
  DebugTrace("%s: byte %zu: %s", label, offset, why);
  return nullptr;
}

void free_archive(Archive* a) {
  if (!a) return;
  if (a->index) hash_destroy(a->index);
  heap.Free(a->entries);
  heap.Free(a->names);
  if (a->mapped) os_unmap_file(a->bytes, a->size);
  heap.Free(a);
}

}  // namespace

Archive* archive_open_bytes(const uint8_t* bytes, size_t size, const char* label, int32_t name_buckets) {
  // The fixed header must be present before any of its fields is read.
  if (size < kArchiveHeaderSize) return fail(label, size, "truncated header");
  if (std::memcmp(bytes, kArchiveMagic, 4) != 0) return fail(label, 0, "not a pack archive");
  if (read_u16(bytes + 4) != kArchiveVersion) return fail(label, 4, "unknown version");
  if (read_u16(bytes + 6) != 0) return fail(label, 6, "unknown flags");
  uint32_t count = read_u32(bytes + 8);
  uint32_t dir = read_u32(bytes + 12);
  if (dir < kArchiveHeaderSize || dir > size) return fail(label, 12, "directory offset outside the file");
  // Multiplied in 64 bits so that a huge count cannot wrap past the test. The subtraction cannot
  // go below zero, because dir was checked against size just above.
  if (count > kArchiveMaxMembers || uint64_t(count) * kArchiveEntryFixedSize > size - dir)
    return fail(label, 8, "member count larger than the directory");

  // First pass: check every entry and size the name block.
  size_t pos = dir;
  size_t name_bytes = 0;
  for (uint32_t i = 0; i < count; ++i) {
    if (size - pos < kArchiveEntryFixedSize) return fail(label, pos, "truncated directory");
    uint32_t off = read_u32(bytes + pos);
    uint32_t len = read_u32(bytes + pos + 4);
    uint16_t name_len = read_u16(bytes + pos + 8);
    // The data area runs from the end of the header to the directory. Testing off > dir first
    // keeps dir - off from wrapping; an empty member may sit exactly at dir.
    if (off < kArchiveHeaderSize || off > dir || len > dir - off)
      return fail(label, pos, "member data outside the data area");
    pos += kArchiveEntryFixedSize;
    if (name_len == 0 || name_len > kArchiveMaxNameLength) return fail(label, pos - 2, "bad member name length");
    if (size - pos < name_len) return fail(label, pos, "truncated directory");
    for (uint16_t k = 0; k < name_len; ++k)
      if (!name_byte_ok(bytes[pos + k])) return fail(label, pos + k, "bad character in a member name");
    if ((name_len == 1 && bytes[pos] == '.') || (name_len == 2 && bytes[pos] == '.' && bytes[pos + 1] == '.'))
      return fail(label, pos, "bad member name");
    pos += name_len;
    // Room for the stored and the folded name, each with its terminator: a name of 8 bytes adds
    // 18.
    name_bytes += 2u * (name_len + 1u);
  }
  // The directory must end exactly where the file does.
  if (pos != size) return fail(label, pos, "bytes after the directory");

  Archive* a = static_cast<Archive*>(heap.Allocate(sizeof(Archive)));
  if (!a) return fail(label, 0, "out of memory");
  *a = Archive{bytes, size, false, int32_t(count), nullptr, nullptr, nullptr};
  // An empty archive still asks for one element, so a null result can only mean that memory ran
  // out.
  a->entries = static_cast<Entry*>(heap.Allocate(sizeof(Entry) * (count ? count : 1)));
  a->names = static_cast<char*>(heap.Allocate(name_bytes ? name_bytes : 1));
  a->index = hash_create(name_buckets > 0 ? name_buckets : 64);
  if (!a->entries || !a->names || !a->index) {
    free_archive(a);
    return fail(label, 0, "out of memory");
  }

  // The second pass reads the same fields without bounds tests, since the first pass has checked
  // every entry.
  pos = dir;
  char* out = a->names;
  for (uint32_t i = 0; i < count; ++i) {
    Entry& e = a->entries[i];
    e.offset = read_u32(bytes + pos);
    e.size = read_u32(bytes + pos + 4);
    uint16_t name_len = read_u16(bytes + pos + 8);
    pos += kArchiveEntryFixedSize;
    e.name = out;
    std::memcpy(out, bytes + pos, name_len);
    out[name_len] = 0;
    out += name_len + 1;
    e.folded = out;
    for (uint16_t k = 0; k < name_len; ++k) out[k] = char(std::tolower(bytes[pos + k]));
    out[name_len] = 0;
    out += name_len + 1;
    size_t entry_pos = pos - kArchiveEntryFixedSize;
    pos += name_len;
    // The comparison uses folded names, so "Map.dat" and "MAP.DAT" in one archive are refused as
    // duplicates.
    if (hash_find(a->index, e.folded)) {
      free_archive(a);
      return fail(label, entry_pos, "two members with the same name");
    }
    if (!hash_insert(a->index, e.folded, &e)) {
      free_archive(a);
      return fail(label, 0, "out of memory");
    }
  }
  return a;
}

Archive* ArchiveOpen(const char* path, int32_t name_buckets, int32_t flags) {
  if (!path || flags != 0) return nullptr;
  size_t size = 0;
  const uint8_t* bytes = os_map_file(path, &size);
  if (!bytes) return nullptr;  // missing: the caller's search simply moves on
  Archive* a = archive_open_bytes(bytes, size, path, name_buckets);
  if (!a) {
    // The archive was built with mapped false, so a failed open has not unmapped the file and it
    // must be done here.
    os_unmap_file(bytes, size);
    return nullptr;
  }
  // From here on the archive owns the mapping and closing it unmaps the file.
  a->mapped = true;
  return a;
}

// Open members point into the archive's bytes, so none of them may be read after this.
void ArchiveClose(Archive* archive) { free_archive(archive); }

int32_t ArchiveMemberCount(const Archive* archive) { return archive ? archive->count : 0; }

const char* ArchiveMemberName(const Archive* archive, int32_t index) {
  if (!archive || index < 0 || index >= archive->count) return nullptr;
  return archive->entries[index].name;
}

// Each call makes a separate cursor, so the same member can be open several times with independent
// positions.
ArchiveMember* ArchiveOpenMember(Archive* archive, const char* name) {
  if (!archive || !name) return nullptr;
  char folded[kArchiveMaxNameLength + 1];
  size_t n = std::strlen(name);
  if (n == 0 || n > kArchiveMaxNameLength) return nullptr;
  // Folds the name the way the index keys were folded; running to k == n copies the terminator
  // too.
  for (size_t k = 0; k <= n; ++k) folded[k] = char(std::tolower(static_cast<unsigned char>(name[k])));
  const Entry* e = static_cast<const Entry*>(hash_find(archive->index, folded));
  if (!e) return nullptr;
  ArchiveMember* m = static_cast<ArchiveMember*>(heap.Allocate(sizeof(ArchiveMember)));
  if (m) *m = ArchiveMember{archive->bytes + e->offset, e->size, 0};
  return m;
}

void ArchiveCloseMember(ArchiveMember* member) { heap.Free(member); }

// Returns 1 on success and 0 on failure, where the position stays put. In a member of 100 bytes,
// whence 2 with offset -10 goes to 90; the end itself, 100, is allowed, but 101 is refused.
int ArchiveSeek(ArchiveMember* member, long offset, int whence) {
  int64_t base = whence == 0 ? 0 : whence == 1 ? int64_t(member->position) : whence == 2 ? int64_t(member->size) : -1;
  if (base < 0) return 0;
  int64_t to = base + offset;
  if (to < 0 || to > int64_t(member->size)) return 0;
  member->position = uint32_t(to);
  return 1;
}

long ArchiveTell(const ArchiveMember* member) { return long(member->position); }

int ArchiveAtEnd(const ArchiveMember* member) { return member->position >= member->size ? 1 : 0; }

size_t ArchiveRead(ArchiveMember* member, void* buffer, size_t count) {
  size_t left = member->size - member->position;
  // A request past the end is cut to what is left, so the returned count can be smaller than asked
  // for.
  if (count > left) count = left;
  if (count == 0) return 0;
  std::memcpy(buffer, member->data + member->position, count);
  member->position += uint32_t(count);
  return count;
}

// Keeps the newline in the buffer. A line longer than max - 1 bytes is split: with max 4, "abcdef"
// gives "abc" and the next call goes on at "d". Null means the end of the member or a buffer too
// small for one character and its terminator.
char* ArchiveReadLine(ArchiveMember* member, char* buffer, int max) {
  if (max < 2 || member->position >= member->size) return nullptr;
  size_t room = size_t(max) - 1;
  size_t n = 0;
  while (n < room && member->position < member->size) {
    char c = char(member->data[member->position++]);
    buffer[n++] = c;
    if (c == '\n') break;
  }
  buffer[n] = 0;
  return buffer;
}
