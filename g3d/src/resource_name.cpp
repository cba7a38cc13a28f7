/*
 * Stores the base file name of a path in a fixed 32-byte field.
 */
#include "resource_name.h"

#include <cstring>

#include "platform/runtime.h"

void g3d_set_resource_name(char (&name)[32], const char* path) {
  std::memset(name, 0, sizeof(name));
  // The last byte is left out of the copy, so a name that is cut still ends in a zero.
  std::strncpy(name, sys_path_base_name(path), sizeof(name) - 1);
}
