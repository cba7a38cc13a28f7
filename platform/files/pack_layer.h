// The pack-file layer: every file of the host services table is wrapped in a
// PackHandle and served either by the stream operations it replaced (plain
// files), by the archive library (members, read-only) or as a save stream.
//
// A path names a member when the component before its last separator ends in
// the archive marker: "textures/walls.pak/brick.tex". A marker anywhere else in
// a path (a user's folder "my.pak.d", or a folder further up) does not count.
#pragma once
#include <cstdint>

#include "platform/host_services.h"

class StringList;
struct Archive;

struct PackHandle {
  int32_t kind;       // kPackFree, kPackPlain, kPackMember, kPackSave
  int32_t text_mode;  // members only: 1 when opened without 'b'
  void* inner;        // the plain stream, the archive member or the save stream
};

enum : int32_t { kPackFree = 0, kPackPlain = 1, kPackMember = 2, kPackSave = 3 };

inline constexpr int kPackHandleCount = 256;
inline constexpr int kArchiveSlotCount = 12;
inline constexpr int kMemberPathLimit = 259;  // longest member path, in bytes
inline constexpr char kArchiveMarker[] = ".pak";

// Open modes. A save ("ws", "wbs") writes to a temporary file that Close renames
// over the target, so a crash or a full disk never leaves a torn file; any other
// write mode writes in place.
inline constexpr char kModeRead[] = "r";
inline constexpr char kModeReadBinary[] = "rb";
inline constexpr char kModeSave[] = "ws";
inline constexpr char kModeSaveBinary[] = "wbs";

bool PackModeIsWrite(const char* mode);  // 'w', 'a' or '+'
bool PackModeIsSave(const char* mode);   // a write mode with 's'

// Keeps a copy of every slot of `table`, then points its file slots at the
// operations below. Returns 1.
int InstallPackLayer(HostServices* table);
// Closes every archive; handles still open are not closed.
void ShutdownPackLayer();

bool IsPackPath(const char* path);
// Null for a missing file or member, no free handle (nothing stays open), a
// write-mode open of a member, a member path over kMemberPathLimit bytes, or a
// thirteenth distinct archive path.
HostFile PackOpen(const char* path, const char* mode);
PackHandle* PackOpenMember(const char* path, const char* mode);
PackHandle* PackOpenPlain(const char* path, const char* mode);
// Compares archive paths exactly: two spellings of one archive take two slots.
Archive* PackFindArchive(const char* archive_path);
PackHandle* PackAllocHandle();

// Appends each member whose extension equals `extension` (ignoring case) unless
// a name equal to it ignoring case is already in the list.
void ListPackMembers(const char* archive_path, const char* extension, StringList* list);

// On a freed handle: Close -1, Read and Write 0, ReadLine null, AtEnd 1,
// Tell 0, Seek -1, PrintF writes nothing.
int PackClose(HostFile file);
size_t PackRead(HostFile file, void* buffer, size_t count);
// A text-mode member line ending in CR LF comes back ending in LF.
char* PackReadLine(HostFile file, char* buffer, int max);
size_t PackWrite(HostFile file, const void* buffer, size_t count);  // 0 for members
int PackAtEnd(HostFile file);
long PackTell(HostFile file);
int PackSeek(HostFile file, long offset, int whence);  // 0 on success, else -1
// Writes every formatted byte, however long; the number written, or -1 when the
// formatting failed or the write fell short.
int PackPrintF(HostFile file, const char* format, ...) __attribute__((format(printf, 2, 3)));
