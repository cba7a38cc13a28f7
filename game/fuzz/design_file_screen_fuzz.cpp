// Definition files of any bytes read into the design file panel, which is
// sent its messages, slid, painted and destroyed; only the definition opens,
// so names in the input never reach the disk.
#include <cstddef>
#include <cstdint>

#include "../../gui/fuzz/definition_input.h"
#include "game/design_file_screen.h"
#include "gui/message_box.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const char* definition = definition_input::Write("design_panel_fuzz", data, size);
  if (!definition) return 0;
  MessageBoxRunFrame = [] {};
  {
    MemorySurface backdrop(64, 48, 8);
    DesignFileScreen screen(&backdrop);
    screen.LoadDefinition(definition);
    for (int32_t id : {4003, 4008, 4004, 4005, 4006, 4007}) {
      WidgetMessage m = {id, 0, nullptr, nullptr};
      m.Send(&screen);
    }
    screen.Update(0.5f);
    definition_input::Paint(&screen);
  }
  definition_input::Remove();
  return 0;
}
