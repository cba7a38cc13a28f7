// Region map descriptions of any bytes: read into a map that is then pressed,
// released and painted over every pixel and destroyed; nothing may crash, hang
// or leak. Image names never reach the disk; a named mask is stood in for by
// one holding every byte value.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "gui/region_map.h"
#include "gui/surface.h"
#include "platform/runtime.h"

namespace {

std::string description;
HostFile (*real_open)(const char*, const char*) = nullptr;

HostFile OpenDescriptionOnly(const char* name, const char* mode) {
  return name && description == name ? real_open(name, mode) : nullptr;
}

constexpr int kSide = 16;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string base = [] {
    const char* dir = std::getenv("TMPDIR");
    return std::string(dir && *dir ? dir : "/tmp") + "/region_fuzz_" + std::to_string(getpid());
  }();
  static bool ready = [] {
    description = base + ".rgn";
    real_open = sys_services()->Open;
    sys_services()->Open = OpenDescriptionOnly;
    return true;
  }();
  (void)ready;
  std::FILE* f = std::fopen(description.c_str(), "wb");
  if (!f) return 0;
  std::fwrite(data, 1, size, f);
  std::fclose(f);
  {
    RegionMap map(base.c_str(), UiRect{0, 0, kSide, kSide});
    if (map.maskImageName.length > 0 && !map.maskImage) {
      MemorySurface* mask = new MemorySurface(kSide, kSide, 8);
      for (int i = 0; i < kSide * kSide; ++i) mask->pixels[(i / kSide) * mask->pitch + i % kSide] = uint8_t(i);
      map.maskImage = mask;
    }
    MemorySurface target(kSide, kSide, 8);
    Canvas canvas;
    for (int16_t y = 0; y < kSide; ++y) {
      for (int16_t x = 0; x < kSide; ++x) {
        map.OnMouseDown(x, y);
        map.OnMouseMove(int16_t(kSide - 1 - x), y);
        map.OnMouseUp(x, y);
        if (target.LockCanvas(&canvas)) {
          map.Draw(&canvas, nullptr);
          target.Unlock();
        }
      }
    }
  }
  std::remove(description.c_str());
  return 0;
}
