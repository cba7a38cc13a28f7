#include "game/front_screen_slots.h"

#include "game/design_views.h"
#include "gui/screen_hooks.h"
#include "platform/text_reader.h"

namespace {

// design_view rect
Widget* BuildDesignView(TextReader* reader, KeyValueTable*) {
  UiRect rect{};
  reader->ReadRect(&rect.left, &rect.top, &rect.right, &rect.bottom);
  return new DesignView(rect);
}

}  // namespace

void FrontInstallScreenSlots() { WidgetBuilders[kWidgetDesignView] = BuildDesignView; }
