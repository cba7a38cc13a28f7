// Font files of any bytes: refused, or read whole with every glyph image
// inside the pixels.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "gui/font.h"
#include "src/fonts/font_data.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FontData* font = FontDecode(data, size, "fuzz");
  if (!font) return 0;
  for (int32_t i = 0; i < font->count; ++i) {
    const FontGlyph& g = font->glyphs[i];
    volatile uint8_t sum = 0;
    for (size_t p = 0; p < size_t(g.width) * g.height; ++p) sum = sum + g.image[p];
  }
  FontDataFree(font);
  return 0;
}
