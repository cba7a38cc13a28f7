// Screen definition files of any bytes: read whole into a screen that is then
// painted and destroyed; nothing may crash, hang or leak.
#include <cstddef>
#include <cstdint>

#include "definition_input.h"
#include "gui/screen_base.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const char* definition = definition_input::Write("screen_fuzz", data, size);
  if (!definition) return 0;
  {
    ScreenBase screen(nullptr, nullptr);
    screen.LoadDefinition(definition);
    definition_input::Paint(&screen);
  }
  definition_input::Remove();
  return 0;
}
