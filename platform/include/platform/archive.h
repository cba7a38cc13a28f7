// Our pack archive: a little-endian container of read-only members with a
// directory at its end (docs/formats/pack-archive.md). Members are flat names;
// lookups ignore letter case. An archive is mapped whole; reads of different
// members may run on different threads.
#pragma once
#include <cstddef>
#include <cstdint>

#include "platform/host_services.h"

struct Archive;
struct ArchiveMember;

// Layout constants shared with the tool that writes archives.
inline constexpr char kArchiveMagic[4] = {'W', 'P', 'A', 'K'};
inline constexpr uint16_t kArchiveVersion = 1;
inline constexpr uint32_t kArchiveHeaderSize = 16;
inline constexpr uint32_t kArchiveEntryFixedSize = 10;  // offset, size, name length
inline constexpr uint32_t kArchiveMaxMembers = 65536;
inline constexpr uint32_t kArchiveMaxNameLength = 255;

// The library allocates through `table`'s heap slots, which it copies here.
int ArchiveLibraryInit(const HostServices* table);
void ArchiveLibraryShutdown();

// Opens and checks an archive; null with a diagnostic (file and byte offset) when
// the file is missing or malformed. `name_buckets` sizes the member-name table;
// `flags` must be 0 (read-only is the only access).
Archive* ArchiveOpen(const char* path, int32_t name_buckets, int32_t flags);
void ArchiveClose(Archive* archive);

int32_t ArchiveMemberCount(const Archive* archive);
// Directory order; null outside 0..count-1.
const char* ArchiveMemberName(const Archive* archive, int32_t index);

// Null when no member has that name (ignoring case).
ArchiveMember* ArchiveOpenMember(Archive* archive, const char* name);
void ArchiveCloseMember(ArchiveMember* member);
// Non-zero on success; a position outside 0..size fails and keeps the old one.
int ArchiveSeek(ArchiveMember* member, long offset, int whence);
long ArchiveTell(const ArchiveMember* member);
// Non-zero once the position has reached the member's size.
int ArchiveAtEnd(const ArchiveMember* member);
size_t ArchiveRead(ArchiveMember* member, void* buffer, size_t count);
// At most max-1 bytes up to and including a newline, terminated, bytes as they
// are stored; null at the end or when max < 2.
char* ArchiveReadLine(ArchiveMember* member, char* buffer, int max);
