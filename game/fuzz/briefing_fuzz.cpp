// Mutated briefing files built into a briefing sequence that plays, steps
// through its frames (every picture name opens the input itself), paints each
// phase into a small screen and is destroyed mid-way, without reading or
// writing out of bounds.
#include <cstdint>

#include "../../g3d/fuzz/memory_file.h"
#include "game/briefing_sequence.h"
#include "gui/surface.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz_use_memory_file(data, size);
  static MemorySurface screen(320, 240, 8);
  Canvas canvas{&screen, screen.pixels, screen.pitch};
  const UiRect area{10, 20, 300, 220};
  BriefingSequence briefing(area, Point{int16_t(size % 320), 40}, "fuzz.brf", 3100);
  briefing.Play();
  for (int i = 0; i < 12; ++i) {
    briefing.Update(0.2f);
    briefing.Draw(&canvas, &area);
    if (i == 7) briefing.OnKey(27, 0);
  }
  return 0;
}
