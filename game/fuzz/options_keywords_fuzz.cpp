// Definition files of any bytes read into the options screen as a page, which
// is sent the messages that stay off the disk and the scene stack (selection,
// settings, the list's scrolling), updated, painted and destroyed; only the
// definition opens.
#include <cstddef>
#include <cstdint>

#include "../../gui/fuzz/definition_input.h"
#include "game/options_screen.h"
#include "gui/message_box.h"
#include "gui/widget_wrapper.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const char* definition = definition_input::Write("options_keywords_fuzz", data, size);
  if (!definition) return 0;
  MessageBoxRunFrame = [] {};
  {
    OptionsScreen screen(kOptionsChoosePage);
    screen.LoadDefinition(definition);
    const char name[] = "someone";
    const struct {
      int32_t id;
      intptr_t param;
    } messages[] = {{kMsgOptionsSelect, reinterpret_cast<intptr_t>(name)}, {kMsgOptionsSubtitles, 0},
                    {kMsgOptionsScreenSize, 75}, {6014, 3}, {6022, 0}, {6023, 0}, {kMsgOptionsSelect, 0}};
    for (const auto& m : messages) {
      WidgetMessage message = {m.id, m.param, nullptr, nullptr};
      message.Send(&screen);
    }
    screen.Update(0.5f);
    definition_input::Paint(&screen);
  }
  DeleteDeferredWidgets();
  definition_input::Remove();
  return 0;
}
