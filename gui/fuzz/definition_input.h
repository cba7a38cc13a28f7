// The fuzz input as a screen definition file: written to a scratch file whose
// name is the only one the services' Open opens, so names read from the input
// never reach the disk. The font registry is started once. Included by one
// fuzz program each.
#pragma once
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "gui/font.h"
#include "gui/surface.h"
#include "gui/widget.h"
#include "platform/runtime.h"

namespace definition_input {

inline std::string path;
inline HostFile (*real_open)(const char*, const char*) = nullptr;

inline HostFile OpenDefinitionOnly(const char* name, const char* mode) {
  return name && path == name ? real_open(name, mode) : nullptr;
}

// The definition's path (`<tmp>/<stem>_<pid>.scr`) holding the input, or
// null when it cannot be written. Remove() it after the run.
inline const char* Write(const char* stem, const uint8_t* data, size_t size) {
  static const bool ready = [stem] {
    const char* dir = std::getenv("TMPDIR");
    path = std::string(dir && *dir ? dir : "/tmp") + "/" + stem + "_" + std::to_string(getpid()) + ".scr";
    real_open = sys_services()->Open;
    sys_services()->Open = OpenDefinitionOnly;
    return FontRegistryCreate();
  }();
  (void)ready;
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return nullptr;
  std::fwrite(data, 1, size, f);
  std::fclose(f);
  return path.c_str();
}

inline void Remove() { std::remove(path.c_str()); }

// Draws the widget into a small memory surface.
inline void Paint(Widget* widget) {
  MemorySurface target(64, 48, 8);
  Canvas canvas;
  if (target.LockCanvas(&canvas)) {
    widget->Draw(&canvas, nullptr);
    target.Unlock();
  }
}

}  // namespace definition_input
