// What the rest of an open file can hold, so a loader bounds a count before it
// allocates for it.
#pragma once
#include <cstdint>

#include "platform/host_services.h"

// Bytes from the file's position to its end; the position is kept. 0 when the
// file cannot be sized.
uint64_t g3d_bytes_left(HostServices* services, HostFile file);
