// Rank movie layouts of any bytes: read into the rank movie's widgets with a
// caption and a player's name, stepped, painted and destroyed; nothing may
// crash, hang or leak.
#include <cstddef>
#include <cstdint>

#include "../../gui/fuzz/definition_input.h"
#include "game/movie_screens.h"
#include "platform/key_value_table.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const char* layout = definition_input::Write("rank_layout_fuzz", data, size);
  if (!layout) return 0;
  {
    KeyValueTable table;
    RankMovieScreen screen;
    screen.LoadLayout(layout, &table, "Rank two: field engineer", "Ada");
    screen.widgets.Update(0.5f);
    definition_input::Paint(&screen.widgets);
  }
  definition_input::Remove();
  return 0;
}
