// A FLIC file shown as a playable widget: every frame is decoded at load into
// its own 8-bit image; the elapsed time picks the frame shown.
#pragma once
#include <cstdint>

#include "gui/surface.h"
#include "media/playable_widget.h"
#include "platform/text_string.h"

// The largest side and the most bytes of all frames together an animation loads.
inline constexpr uint32_t kFlicAnimationMaxSide = 4096;
inline constexpr uint64_t kFlicAnimationMaxBytes = 64ull << 20;

class FlicAnimation : public PlayableWidget {
 public:
  float frameRate;
  float elapsed = 0.0f;
  uint32_t frameCount = 0;
  uint32_t currentFrame = 0;
  MemorySurface** frames = nullptr;  // frameCount images, services heap; null while not loaded
  TextString fileName;
  uint8_t justStarted = 0;

  // Loads the frames at once when a file name is given.
  FlicAnimation(const UiRect& rect, const char* file_name, int32_t message_id, bool loop, float frame_rate);
  ~FlicAnimation() override;

  // Loads when needed; plays from frame 0 when there are frames. With `hold`
  // the next Update adds no time.
  void Start(bool hold);
  void Update(float seconds) override;
  // Decodes every frame, each on a copy of the one before. Refuses (with a
  // report) sizes above kFlicAnimationMaxSide or frames above
  // kFlicAnimationMaxBytes; a frame that fails to decode ends the load,
  // keeping the frames made.
  void LoadResources() override;
  void ReleaseResources() override;
  // While playing: the current frame at the widget's top left, clipped.
  void Paint(Canvas* canvas, const UiRect* clip) override;
};

// A FlicAnimation at 15 frames per second for names ending ".fli" or ".flc"
// (any case); null for any other name. The caller owns it.
FlicAnimation* CreateFlicAnimation(const UiRect& rect, const char* file_name, int32_t message_id, bool loop);
