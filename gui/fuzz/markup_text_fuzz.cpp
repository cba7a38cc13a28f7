// Texts of any bytes through the markup scan and a markup text panel that
// opens, is painted, pressed and asked for help; the spans must lie inside
// the shown text. Nothing may crash, hang or leak.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "gui/font.h"
#include "gui/hypertext_panel.h"
#include "gui/markup_tags.h"
#include "gui/surface.h"
#include "platform/runtime.h"
#include "fuzz_font.h"

namespace {

std::string fontFile;
HostFile (*real_open)(const char*, const char*) = nullptr;

// Only the fuzz font opens.
HostFile OpenFontOnly(const char* name, const char* mode) {
  return name && std::string(name) == "fuzz.fnt" ? real_open(fontFile.c_str(), mode) : nullptr;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool ready = [] {
    const char* dir = std::getenv("TMPDIR");
    fontFile = std::string(dir && *dir ? dir : "/tmp") + "/markup_fuzz_" + std::to_string(getpid()) + ".fnt";
    WriteFuzzFont(fontFile);
    real_open = sys_services()->Open;
    sys_services()->Open = OpenFontOnly;
    return FontRegistryCreate();
  }();
  (void)ready;
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::vector<MarkupSpan> spans;
  const std::string shown = StripMarkup(text.c_str(), &spans);
  for (const MarkupSpan& s : spans)
    if (s.offset < 0 || size_t(s.offset) + s.text.size() > shown.size() || shown.compare(size_t(s.offset),
                                                                                       s.text.size(), s.text) != 0)
      std::abort();
  {
    auto* panel = new HypertextPanel(UiRect{0, 0, 120, 96}, "fuzz", 1, 2, 3, "BLUN", "", 31000, text.c_str());
    Widget* w = panel->AsWidget();
    w->Update(0.4f);
    w->Update(0.7f);
    MemorySurface target(128, 128, 8);
    Canvas canvas;
    if (target.LockCanvas(&canvas)) {
      w->Draw(&canvas, nullptr);
      target.Unlock();
    }
    for (int16_t y = 2; y < 96; y += 12)
      for (int16_t x = 1; x < 120; x += 7) {
        w->OnMouseMove(x, y);
        w->OnHelpClick(x, y);
        w->OnMouseDown(x, y);
      }
    delete w;
  }
  return 0;
}
