// Description-panel files of any bytes: read into a panel whose string table is
// the same bytes read as a key-value file (so tokens may be keys), then painted,
// asked for help and pressed all over, and destroyed. Nothing may crash, hang
// or leak.
#include <cstddef>
#include <cstdint>

#include "definition_input.h"
#include "gui/description_panel.h"
#include "platform/key_value_table.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const char* description = definition_input::Write("description_fuzz", data, size);
  if (!description) return 0;
  {
    KeyValueTable strings;
    strings.Load(description);
    DescriptionPanel panel(UiRect{0, 0, 640, 480}, 31000, description, &strings);
    definition_input::Paint(&panel);
    for (int16_t y = 3; y < 480; y += 37)
      for (int16_t x = 5; x < 640; x += 41) {
        panel.OnHelpClick(x, y);
        panel.OnMouseDown(x, y);
        panel.OnMouseUp(x, y);
      }
  }
  definition_input::Remove();
  return 0;
}
