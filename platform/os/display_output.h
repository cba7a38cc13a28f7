// Where shown frames go: a window (SDL) or memory (headless).
#pragma once
#include <cstdint>
#include <memory>

// A frame as the screen shows it: the pixels of the shown surface and the
// palette they are converted through (palettised frames only).
struct OsFrame {
  const uint8_t* pixels;
  int32_t width;
  int32_t height;
  int32_t pitch_bytes;
  int32_t bits_per_pixel;  // 8 palettised, or 16/32 RGB
  int32_t red_bits, green_bits, blue_bits;
  int32_t red_shift, green_shift, blue_shift;
  const uint8_t* palette;  // 768 bytes RGB
};

class DisplayOutput {
 public:
  virtual ~DisplayOutput() = default;
  virtual bool IsWindow() const = 0;
  virtual void Present(const OsFrame& frame) = 0;
  // Shows the last presented frame again (after the window was exposed).
  virtual void Repaint() = 0;
  // Desktop full screen, never a change of the desktop's own mode.
  virtual void SetFullscreen(bool fullscreen) = 0;
};

// Null when no window can be shown.
std::unique_ptr<DisplayOutput> display_output_open_window();
std::unique_ptr<DisplayOutput> display_output_open_memory();
