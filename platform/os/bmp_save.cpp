/*
 * Writes a byte vector through a save file and succeeds only when its commit returns 0.
 */
#include "os/os_files.h"
#include "platform/bmp.h"

bool bmp_save_file(const char* path, const std::vector<uint8_t>& bytes) {
  SaveFile* file = os_save_open(path);
  if (!file) return false;
  os_save_write(file, bytes.data(), bytes.size());
  return os_save_commit(file) == 0;
}
