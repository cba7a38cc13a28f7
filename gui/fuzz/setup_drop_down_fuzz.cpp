// Setup files of any bytes read by drop-down lists: the input is both the one
// file of the first kind and the one of the second, so that it may name
// itself. The root list of key "vehicle" is opened, swept by the pointer,
// pressed and painted. Nothing may crash, hang or leak.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "gui/drop_down_list.h"
#include "gui/font.h"
#include "gui/input_state.h"
#include "gui/surface.h"
#include "platform/file_kinds.h"
#include "platform/runtime.h"
#include "fuzz_font.h"

namespace {

void WriteBytes(const std::string& path, const uint8_t* data, size_t size) {
  if (std::FILE* f = std::fopen(path.c_str(), "wb")) {
    std::fwrite(data, 1, size, f);
    std::fclose(f);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string folder = [] {
    const char* dir = std::getenv("TMPDIR");
    const std::string base = std::string(dir && *dir ? dir : "/tmp") + "/drop_down_fuzz_" + std::to_string(getpid());
    std::filesystem::create_directories(base + "/setup");
    std::filesystem::create_directories(base + "/fonts");
    WriteFuzzFont(base + "/fonts/fuzz.fnt");
    FileLayerOptions options;
    options.install_path = base.c_str();
    options.user_path = base.c_str();
    FileLayerSetOptions(options);
    InstallFileLayer(sys_services());
    FontRegistryCreate();
    return base;
  }();
  WriteBytes(folder + "/setup/fuzz.set", data, size);
  WriteBytes(folder + "/setup/fuzz.sub", data, size);
  {
    DropDownList list(UiRect{500, 10, 560, 30}, "fuzz", 1, 7020, "", "", "", "", "", "", "vehicle", 2, "fuzz",
                      false);
    // Input goes where the window-message hook sends it: the focus, else the list.
    auto target = [&]() -> Widget* { return FocusWidget ? FocusWidget : &list; };
    target()->OnMouseDown(520, 20);
    for (int16_t y = 5; y < 120; y += 5)
      for (int16_t x = 380; x < 640; x += 13) target()->OnMouseMove(x, y);
    MemorySurface surface(640, 128, 8);
    Canvas canvas;
    if (surface.LockCanvas(&canvas)) {
      list.Draw(&canvas, nullptr);
      surface.Unlock();
    }
    for (int16_t y = 25; y < 120; y += 11) {
      target()->OnMouseMove(520, y);
      target()->OnMouseDown(520, y);
      target()->OnMouseMove(600, y);
      target()->OnMouseDown(600, y);
    }
  }
  return 0;
}
