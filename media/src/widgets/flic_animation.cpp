/*
 * Shows a FLIC file as a widget, with its frames decoded into memory ahead of time. LoadResources
 * builds one surface per frame, Update picks the frame from the time played, and Paint draws it
 * while the widget is playing. Loading is repeated on demand: after ReleaseResources, the next
 * Start or Paint of a playing widget decodes the file again. An animation that could not be loaded
 * has no frames; Start then leaves it stopped and Paint draws nothing.
 */
#include "media/flic_animation.h"

#include <cstring>
#include <strings.h>

#include "media/flic.h"
#include "platform/rounding.h"
#include "platform/runtime.h"

FlicAnimation::FlicAnimation(const UiRect& rect, const char* file_name, int32_t message_id, bool loop_flag,
                             float frame_rate)
    : PlayableWidget(rect, message_id, loop_flag), frameRate(frame_rate) {
  if (file_name && *file_name) {
    fileName.AssignText(file_name, 0);
    LoadResources();
  }
}

FlicAnimation::~FlicAnimation() { ReleaseResources(); }

// With hold, the first Update after the start adds no time, so the first frame stays however long
// that update took.
void FlicAnimation::Start(bool hold) {
  LoadResources();
  justStarted = hold ? 1 : 0;
  if (frameCount == 0 || !frames) return;
  currentFrame = 0;
  elapsed = 0.0f;
  Play();
}

void FlicAnimation::Update(float seconds) {
  if (frameCount == 0) {
    justStarted = 0;
    return;
  }
  uint32_t frame = currentFrame;
  if (playing && !justStarted) {
    elapsed += seconds;
    // The frame comes from the total time, so a slow update skips frames instead of slowing the
    // animation: at 15 frames a second, 0.5 s gives frame 7.
    const int32_t picked = rnd_trunc(double(frameRate * elapsed));
    frame = picked < 0 ? 0 : uint32_t(picked);
  }
  if (frame >= frameCount) {
    if (loop) {
      // elapsed keeps growing across loops: of 10 frames, 12 becomes frame 2.
      frame %= frameCount;
    } else {
      Stop();
      // Stays on the frame last shown, as the one picked does not exist.
      frame = currentFrame;
    }
  }
  if (frame != currentFrame) {
    currentFrame = frame;
    Invalidate();
  }
  justStarted = 0;
}

// Does nothing when the frames are already there, so callers need not check.
void FlicAnimation::LoadResources() {
  if (frames || fileName.length == 0) return;
  FlicFile flic{};
  if (FlicOpen(&flic, fileName.text) != 0) return;
  const FlicHeader& h = flic.header;
  // Rows are rounded up to 4 bytes for the size estimate: a width of 5 counts as 8. The sum is
  // done in 64 bits so that large headers cannot wrap below the limit.
  const uint64_t pitch = (uint64_t(h.width) + 3) & ~uint64_t(3);
  if (h.width > kFlicAnimationMaxSide || h.height > kFlicAnimationMaxSide ||
      uint64_t(h.frames) * pitch * h.height > kFlicAnimationMaxBytes) {
    SYS_REPORT("%s: %u frames of %ux%u are more than an animation holds", fileName.text, h.frames, h.width, h.height);
    FlicClose(&flic);
    return;
  }
  // At least one slot is allocated, so a file with no frames does not ask for 0 bytes.
  frames = static_cast<MemorySurface**>(sys_services()->Allocate(sizeof(MemorySurface*) * (h.frames ? h.frames : 1)));
  if (!frames) {
    FlicClose(&flic);
    return;
  }
  uint32_t made = 0;
  currentFrame = 0;
  for (; made < h.frames; ++made) {
    // A FLIC frame may store only what changed since the one before, so each surface starts as a
    // copy of its predecessor and the decoder draws over it.
    MemorySurface* image = made == 0 ? new MemorySurface(h.width, h.height, 8)
                                     : MemorySurface::InitCopyOfRect(frames[made - 1],
                                                                     UiRect{0, 0, int16_t(h.width), int16_t(h.height)});
    uint8_t* pixels = nullptr;
    int32_t pitch_bytes = 0;
    if (!image || !image->Lock(&pixels, &pitch_bytes) || !pixels) {
      delete image;
      break;
    }
    FlicTarget target{pixels, int16_t(h.width), int16_t(h.height), pitch_bytes, 8};
    const uint16_t result = FlicDecodeFrame(&flic, &target, nullptr);
    image->Unlock();
    if (result != 0) {
      delete image;
      break;
    }
    frames[made] = image;
  }
  if (made < h.frames) SYS_REPORT("%s: %u of %u frames decoded", fileName.text, made, h.frames);
  // Counts only the surfaces made: a file that breaks off early still plays the frames before the
  // break.
  frameCount = made;
  FlicClose(&flic);
}

// frameCount is kept, so Update goes on timing the animation while its surfaces are gone.
void FlicAnimation::ReleaseResources() {
  if (!frames) return;
  for (uint32_t i = 0; i < frameCount; ++i) delete frames[i];
  sys_services()->Free(frames);
  frames = nullptr;
}

void FlicAnimation::Paint(Canvas* canvas, const UiRect* clip) {
  if (!playing) return;
  // A reload sets currentFrame to 0; the next Update finds the right frame again from elapsed.
  LoadResources();
  if (!frames || currentFrame >= frameCount) return;
  frames[currentFrame]->DrawTo(canvas, rect.left, rect.top, clip);
}

// Only the name is checked: a file that fails to load still gives a widget, with no frames. The
// caller owns it.
FlicAnimation* CreateFlicAnimation(const UiRect& rect, const char* file_name, int32_t message_id, bool loop) {
  const char* dot = file_name ? std::strrchr(file_name, '.') : nullptr;
  if (!dot || (strcasecmp(dot + 1, "fli") != 0 && strcasecmp(dot + 1, "flc") != 0)) return nullptr;
  return new FlicAnimation(rect, file_name, message_id, loop, 15.0f);
}
