// A page description of any bytes read as its own setup file (so its tokens
// may be keys), placed into the setup screen's containers on every page with
// and without the optional containers, then painted and freed.
#include <cstdint>

#include "../../g3d/fuzz/memory_file.h"
#include "game/setup_screen.h"
#include "gui/font.h"
#include "gui/surface.h"
#include "platform/key_value_table.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool fonts = FontRegistryCreate();
  (void)fonts;
  fuzz_use_memory_file(data, size);
  SetupScreen screen("");
  screen.MakeContainers();
  screen.localStrings = new KeyValueTable();
  screen.localStrings->Load("fuzz.set");
  for (int32_t page : {2, 4, 5}) {
    screen.page = page;
    screen.EmptyContainers();
    const bool all = page != 2;
    screen.LoadDescription("fuzz.scr", screen.mainContainer, all ? screen.groupContainer : nullptr,
                           all ? screen.prefixedContainer : nullptr);
    screen.children.Update(0.25f);
    MemorySurface target(64, 48, 8);
    Canvas canvas;
    if (target.LockCanvas(&canvas)) {
      screen.children.Draw(&canvas, nullptr);
      target.Unlock();
    }
  }
  return 0;
}
