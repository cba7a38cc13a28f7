/*
 * Measures the rest of a file by seeking to its end and back; any failed step gives 0.
 */
#include "bytes_left.h"

uint64_t g3d_bytes_left(HostServices* services, HostFile file) {
  if (!file) return 0;
  long at = services->Tell(file);
  if (at < 0 || services->Seek(file, 0, 2) != 0) return 0;
  long end = services->Tell(file);
  if (services->Seek(file, at, 0) != 0 || end < at) return 0;
  return static_cast<uint64_t>(end - at);
}
