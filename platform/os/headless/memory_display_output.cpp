#include "os/display_output.h"

namespace {

// Frames stay in the screen's own copy of the last shown frame; nothing else is
// kept here, so a headless run costs no conversion.
class MemoryDisplayOutput : public DisplayOutput {
 public:
  bool IsWindow() const override { return false; }
  void Present(const OsFrame&) override {}
  void Repaint() override {}
  void SetFullscreen(bool) override {}
};

}  // namespace

std::unique_ptr<DisplayOutput> display_output_open_memory() {
  return std::make_unique<MemoryDisplayOutput>();
}
