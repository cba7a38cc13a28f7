/*
 * Plays a briefing: narration and timed pictures seen through a circle that grows from a point and
 * later shrinks back to it. The sound's name and the picture list are read from a text file at
 * construction. Play begins the opening, and Update then carries it from kOpening to kOpen and,
 * once Stop has set kClosing, to kIdle. Escape and the end of the narration both go through Stop,
 * so they close the circle the same way. Paint works from the phase, the radius and the one
 * picture held.
 */
#include "game/briefing_sequence.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "campaign/campaign_tuning.h"
#include "gui/display_manager.h"
#include "gui/image_file.h"
#include "media/sound_manager.h"
#include "platform/runtime.h"
#include "platform/text_reader.h"

namespace {

constexpr uint8_t kEscapeKey = 27;

// The whole part toward zero of (v - the rounding offset), held to 0..32767.
int16_t IrisPixels(float v) {
  const float x = std::trunc(v - kIrisRoundingOffset);
  // Negated so that a NaN gives 0 too. With the offset of 0.5, 10.4 gives 9 and 10.6 gives 10.
  if (!(x > 0.0f)) return 0;
  return x >= 32767.0f ? int16_t(32767) : int16_t(x);
}

}  // namespace

// The first line names the sound, and each later one gives a start time and a picture. Frames keep
// the file's order and Update waits for them one after another, so a time lower than the one
// before it has no early effect.
void ReadBriefingFile(const char* file_name, TextString* sound, std::vector<BriefingFrame>* frames) {
  TextReader reader;
  reader.Open(file_name);
  if (!reader.NextLine()) return;
  reader.NextTokenInto(*sound);
  while (reader.NextLine()) {
    const char* before = reader.cursor;
    BriefingFrame frame{0.0f, {}};
    reader.ReadFloat(&frame.startTime);
    // An unmoved cursor is the sign that no number was read; the value alone cannot tell, since 0
    // is a valid time.
    if (reader.cursor == before) {
      SYS_REPORT("%s(%d): a picture line starts with its time in seconds; the line is skipped", reader.FileName(),
                 reader.LineNumber());
      continue;
    }
    reader.NextTokenInto(frame.imageName);
    if (frame.imageName.length == 0) continue;
    frames->push_back(frame);
  }
}

BriefingSequence::BriefingSequence(const UiRect& area, Point at, const char* file_name, int32_t message_id)
    : PlayableWidget(area, message_id, false), centre(at) {
  ReadBriefingFile(file_name, &soundName, &frames);
  if (TheSoundManager && soundName.length) TheSoundManager->Load(soundName.text);
  const float dx = float(std::max(centre.x - rect.left, rect.right - centre.x));
  const float dy = float(std::max(centre.y - rect.top, rect.bottom - centre.y));
  // The distance to the farthest corner, so that the full circle reaches the whole area: in an
  // area of 400 by 300 with the centre 100 from the left and the top, 300 and 200 give 360.
  fullRadius = IrisPixels(std::sqrt(dx * dx + dy * dy));
}

BriefingSequence::~BriefingSequence() {
  if (phase == kOpening) phase = kOpen;
  BriefingSequence::Stop();
  // No Update will follow to take the closing to kIdle, so the base is stopped here directly, and
  // the sound is stopped outright after its fade was asked for.
  PlayableWidget::Stop();
  if (TheSoundManager && soundName.length) TheSoundManager->Stop(soundName.text);
  FreeImage();
}

void BriefingSequence::Play() {
  radius = 0;
  phaseTime = 0.0f;
  sequenceTime = 0.0f;
  phase = kOpening;
  nextFrame = 0;
  if (!frames.empty()) ShowNextFrame();
  if (TheSoundManager && soundName.length) TheSoundManager->Load(soundName.text);
  soundPending = 1;
  PlayableWidget::Play();
}

void BriefingSequence::Stop() {
  if (phase == kClosing || phase == kIdle) return;
  phase = kClosing;
  // The closing goes on from the radius reached: stopped 0.3 s into the opening, the clock is set
  // to 0.7, which leaves 0.3 s for the circle to shrink and the same for the sound to fade.
  phaseTime = kIrisSeconds - phaseTime;
  if (TheSoundManager && soundName.length) TheSoundManager->FadeSound(soundName.text, 0.0f, kIrisSeconds - phaseTime);
}

void BriefingSequence::Update(float seconds) {
  float dt = seconds;
  if (soundPending && phase == kOpening) {
    if (TheSoundManager && soundName.length) {
      if (Sound* narration = TheSoundManager->PlayFromStart(soundName.text))
        narration->completionMessageId = kBriefingNarrationEndMessage;
    }
    soundPending = 0;
    // The first step after Play counts no time, so the iris and the picture clock start together
    // with the narration.
    dt = 0.0f;
  }
  if (phase == kOpening) {
    phaseTime += dt;
    if (phaseTime >= kIrisSeconds) {
      phase = kOpen;
      Invalidate();
    } else {
      radius = IrisPixels(phaseTime / kIrisSeconds * float(fullRadius));
      AddIrisDirtyRect();
    }
  } else if (phase == kClosing) {
    phaseTime += dt;
    if (phaseTime >= kIrisSeconds || radius == 0) {
      phase = kIdle;
      PlayableWidget::Stop();
      FreeImage();
    } else {
      // Marked before the radius shrinks, so that the ring the circle gives up is repainted as
      // well.
      AddIrisDirtyRect();
      radius = int16_t(fullRadius - IrisPixels(phaseTime / kIrisSeconds * float(fullRadius)));
    }
  }
  sequenceTime += dt;
  if (nextFrame < frames.size() && sequenceTime >= frames[nextFrame].startTime) ShowNextFrame();
}

bool BriefingSequence::OnKey(uint8_t code, int32_t) {
  if (code == kEscapeKey) Stop();
  return false;
}

bool BriefingSequence::HandleMessage(WidgetMessage* message) {
  if (message->id == kBriefingNarrationEndMessage) Stop();
  return PlayableWidget::HandleMessage(message);
}

void BriefingSequence::Paint(Canvas* canvas, const UiRect* clip) {
  if (!image || phase == kIdle) return;
  if (phase == kOpen)
    image->DrawTo(canvas, rect.left, rect.top, clip);
  else
    PaintIris(canvas, clip);
}

void BriefingSequence::ShowNextFrame() {
  FreeImage();
  // Callers check nextFrame against the list first. A picture that fails to load leaves image
  // null, which Paint skips, and the index still moves on.
  image = LoadImageUnpacked(frames[nextFrame].imageName.text);
  ++nextFrame;
  Invalidate();
}

void BriefingSequence::FreeImage() {
  delete image;
  image = nullptr;
}

void BriefingSequence::AddIrisDirtyRect() const {
  auto at = [](int32_t v) { return int16_t(std::clamp(v, -32768, 32767)); };
  AddDirtyRect(UiRect{at(centre.x - radius), at(centre.y - radius), at(centre.x + radius), at(centre.y + radius)});
}

// Rows and columns keep within the clip and within the picture: a picture
// smaller than the widget leaves the rest of the circle undrawn.
void BriefingSequence::PaintIris(Canvas* canvas, const UiRect* clip) {
  const int32_t bytes = canvas->surface->bytesPerPixel;
  // Rows are copied as raw bytes, so a picture of another pixel depth is not drawn at all.
  if (image->bytesPerPixel != bytes) return;
  uint8_t* source = nullptr;
  int32_t source_pitch = 0;
  if (!image->Lock(&source, &source_pitch)) return;
  if (source) {
    const int32_t first = std::max<int32_t>(centre.y - radius, clip->top);
    const int32_t end = std::min<int32_t>(centre.y + radius, clip->bottom);
    const int32_t picture_right = rect.left + image->width;
    for (int32_t y = first, row = 0; y < end; ++y, ++row) {
      if (y < rect.top || y >= rect.top + image->height) continue;
      const int32_t dy = std::abs(centre.y - y);
      // Half the circle's width on this row: radius 100 at 60 rows from the centre gives 80,
      // rounded to 79, less a jitter of 0 to 3. Near the top and bottom it can fall below 0, and
      // the row is then skipped.
      const int32_t half =
          IrisPixels(std::sqrt(float(int32_t(radius) * radius - dy * dy))) - kIrisJitter[row % 4];
      const int32_t x0 = std::max({centre.x - half, int32_t(clip->left), int32_t(rect.left)});
      const int32_t x1 = std::min({centre.x + half, clip->right - 1, picture_right});
      if (x1 <= x0) continue;
      std::memcpy(canvas->pixels + y * canvas->pitch + x0 * bytes,
                  source + (y - rect.top) * source_pitch + (x0 - rect.left) * bytes, size_t(x1 - x0) * bytes);
    }
  }
  image->Unlock();
}
