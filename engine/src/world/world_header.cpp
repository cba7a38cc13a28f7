// The header section (eleven raw lines of reals) and the end section.
#include "engine/world.h"
#include "engine/world_words.h"
#include "world_lines.h"
#include "world_sections.h"

namespace {

// Values of the ten lines after the first, stored in header order from gravity on.
constexpr int kHeaderLineValues[WORLD_HEADER_LINES - 1] = {1, 1, 1, 1, 2, 2, 4, 4, 1, 1};

}  // namespace

int world_parse_header(World* world, int reload) {
  if (reload) return 0;
  WorldLines in;
  wl_start(&in);
  if (!wl_raw(&in, "header's first line")) return 0;
  WorldHeader header{};
  float* field = &header.gravity;
  for (int line = 0; line < WORLD_HEADER_LINES - 1; ++line) {
    if (!wl_raw(&in, "header line")) return 0;
    int given = wl_leading_numbers();
    for (int i = 0; i < kHeaderLineValues[line]; ++i, ++field)
      if (i < given) wl_real(&in, i, field, "header value");
  }
  world->header = header;
  return 1;
}

int world_parse_end(World*, int reload) {
  if (reload) return 0;
  world_end_seen = true;
  return 1;
}
