// A mission briefing: a narration with pictures changing at given times, shown
// through an iris that opens around a point of the map, stays open while the
// narration plays and closes when it ends (or on Esc, or when stopped). The
// widget posts the playable's stop message with its message id once closed.
// Its file is docs/formats/briefing.md.
#pragma once
#include <cstdint>
#include <vector>

#include "media/playable_widget.h"
#include "platform/text_string.h"

inline constexpr int32_t kBriefingNarrationEndMessage = 3101;

struct BriefingFrame {
  float startTime;       // seconds from the start of the sequence
  TextString imageName;
};

// Reads a briefing file: the first line's first token names the narration
// (empty: none), every further line is a start time and an image name. Lines
// without an image name are skipped; a bad time is reported with the file and
// line and its line skipped. A file that does not open gives neither.
void ReadBriefingFile(const char* file_name, TextString* sound, std::vector<BriefingFrame>* frames);

class BriefingSequence : public PlayableWidget {
 public:
  enum Phase : int32_t { kIdle = 0, kOpening = 1, kOpen = 2, kClosing = 3 };

  int32_t phase = kIdle;
  Point centre;
  int16_t radius = 0;
  int16_t fullRadius = 0;
  float phaseTime = 0.0f;
  float sequenceTime = 0.0f;
  uint8_t soundPending = 1;
  TextString soundName;
  std::vector<BriefingFrame> frames;
  size_t nextFrame = 0;
  Surface* image = nullptr;  // owned

  BriefingSequence(const UiRect& rect, Point centre, const char* file_name, int32_t message_id);
  ~BriefingSequence() override;

  void Play() override;
  // Starts closing from the current radius (nothing when idle or closing) and
  // fades the narration out over the closing's time.
  void Stop() override;
  void Update(float seconds) override;
  bool OnKey(uint8_t code, int32_t repeat) override;
  bool HandleMessage(WidgetMessage* message) override;
  void Paint(Canvas* canvas, const UiRect* clip) override;

 private:
  void ShowNextFrame();
  void FreeImage();
  void AddIrisDirtyRect() const;
  void PaintIris(Canvas* canvas, const UiRect* clip);
};
