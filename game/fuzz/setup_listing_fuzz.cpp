// Setup files of any bytes read for the browser's list (the name and listing
// lines) and for the name field's shown name, and sorted into a list.
#include <cstdint>

#include "../../g3d/fuzz/memory_file.h"
#include "game/setup_file_screen.h"
#include "gui/list_box.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz_use_memory_file(data, size);
  TextString shown;
  ListBox list(UiRect{0, 0, 100, 100}, 1, nullptr, 1, 2, 3);
  if (ReadSetupListing("fuzz.set", &shown)) list.AddItem("fuzz.set", shown.text ? shown.text : "");
  ReadSetupShownName("fuzz.set", &shown);
  list.AddItem("again.set", shown.text ? shown.text : "");
  return 0;
}
