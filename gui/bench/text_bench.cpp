// Text drawing with the demo's interface font onto a 640x480 canvas: one line
// of 600 pixels and a wrapped paragraph, each wholly inside and partly clipped
// (counters: glyphs per second).
#include <benchmark/benchmark.h>

#include <string>

#include "gui/font.h"
#include "gui/surface.h"
#include "platform/runtime.h"

namespace {

// Holds the services' own Open while the hook is installed; FontsOpen must call through it, since
// going through the services would reach itself again.
HostFile (*g_open)(const char*, const char*) = nullptr;
HostFile FontsOpen(const char* name, const char* mode) {
  return g_open((std::string(WS_DATA_DIR) + "/fonts/" + name).c_str(), mode);
}

struct TextScene {
  MemorySurface surface{640, 480, 8};
  Canvas canvas{};
  Font* font = nullptr;
  std::string line, paragraph;
  // The hook is in place just while the registry and the font are created, then the saved Open is
  // put back.
  TextScene() {
    g_open = sys_services()->Open;
    sys_services()->Open = FontsOpen;
    FontRegistryCreate();
    font = new Font("ui");
    sys_services()->Open = g_open;
    // Stays locked for later use, so the timed loops pay for drawing alone.
    surface.LockCanvas(&canvas);
    const char* words = "The quick brown fox jumps over the lazy dog; ";
    while (font->TextWidth(line.c_str(), 0) < 600) line += words[line.size() % 45];
    line.pop_back();
    for (int i = 0; i < 12; ++i) paragraph += "Every displayed text is a key looked up in the screen's table. ";
  }
};

TextScene& Scene() {
  // Built on first use, before timing starts, and shared by both benchmarks.
  static TextScene scene;
  return scene;
}

void BM_DrawTextLine(benchmark::State& state) {
  TextScene& s = Scene();
  const bool clipped = state.range(0) != 0;
  // Keeps 240 pixels of a line running from 20 to nearly 620.
  const UiRect clip{200, 0, 440, 480};
  const Point pen{20, int16_t(clipped ? 100 + s.font->Baseline() / 2 : 100)};
  for (auto _ : state) DrawTextLine(&s.canvas, *s.font, &pen, s.line.c_str(), 255, clipped ? &clip : nullptr);
  // Clipped characters count too, so both cases divide the same text by their time.
  state.counters["glyphs"] = benchmark::Counter(double(state.iterations()) * s.line.size(), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_DrawTextLine)->Arg(0)->Arg(1);

void BM_DrawTextWrapped(benchmark::State& state) {
  TextScene& s = Scene();
  const bool clipped = state.range(0) != 0;
  const UiRect rect{20, 20, 420, 400};
  // Lies within the text's rectangle, leaving 200 x 140 of its 400 x 380.
  const UiRect clip{100, 60, 300, 200};
  for (auto _ : state) DrawTextWrapped(&s.canvas, *s.font, &rect, s.paragraph.c_str(), 255, clipped ? &clip : nullptr);
  state.counters["glyphs"] =
      benchmark::Counter(double(state.iterations()) * s.paragraph.size(), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_DrawTextWrapped)->Arg(0)->Arg(1);

}  // namespace
