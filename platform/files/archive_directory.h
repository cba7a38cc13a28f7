// Archive checks over bytes in memory, for the library itself and its fuzz target.
#pragma once
#include <cstddef>
#include <cstdint>

struct Archive;

// An archive over `bytes`, which must outlive it and are not freed by
// ArchiveClose. Null with a diagnostic naming `label` when the bytes are malformed.
Archive* archive_open_bytes(const uint8_t* bytes, size_t size, const char* label, int32_t name_buckets);
