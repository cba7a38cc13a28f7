// The markup text panel's layout, on a setup page of about 1.2 KB with six links
// in the demo's interface font: the tag scan alone, and the work at the end of
// the opening (the scan, each link measured in the wrapped text and built as a
// labelled button; the links deleted again in every iteration).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench_display.h"
#include "gui/font.h"
#include "gui/hypertext_panel.h"
#include "gui/markup_tags.h"

namespace {

std::string PageText() {
  std::string text;
  for (int i = 0; i < 6; ++i) {
    text += "The rover's wheels keep it steady on loose ground, and its light frame saves supply on long runs. ";
    text += "Compare it with <setup file=rover_" + std::to_string(i) + ".set>the set-up number " +
            std::to_string(i) + "</setup> or read <web url=example.org/" + std::to_string(i) + ">more</web>. ";
  }
  return text;
}

void BM_StripMarkup(benchmark::State& state) {
  const std::string text = PageText();
  std::vector<MarkupSpan> spans;
  for (auto _ : state) {
    spans.clear();
    benchmark::DoNotOptimize(StripMarkup(text.c_str(), &spans));
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}
BENCHMARK(BM_StripMarkup);

void BM_ParseTags(benchmark::State& state) {
  StartBenchDisplay();
  FontRegistryCreate();
  const std::string text = PageText();
  HypertextPanel panel(UiRect{40, 60, 600, 420}, "ui", 1, 159, 4, "BLU", "", 0, text.c_str());
  for (auto _ : state) {
    panel.ParseTags();
    ClearWidgetList(&panel.children);
  }
}
BENCHMARK(BM_ParseTags);

}  // namespace
