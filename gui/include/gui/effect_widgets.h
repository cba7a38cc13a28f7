// Effect widgets: a tinted band that slides in from the left, a clock of
// hours, minutes and seconds (of a fixed count or of the game clock), and a
// ring that closes on a point, pulses as a cross and opens again to rest.
#pragma once
#include <cstdint>

#include "gui/font.h"
#include "gui/widget.h"

class KeyValueTable;
class TextReader;

// The game's clock in milliseconds, filled by the game; null reads 0.
extern uint32_t (*GameClockMsHook)();

class ScrollingBand : public Widget {
 public:
  int32_t colour;  // blended over what lies beneath
  float duration;
  float elapsed = 0.0f;
  UiRect band;

  ScrollingBand(const UiRect& rect, int32_t colour, float duration);
  void Update(float seconds) override;
  void Paint(Canvas* canvas, const UiRect* clip) override;
};

// "h:mm:ss" of a count of seconds; the hours wrap at 60.
void FormatClock(char* out, size_t size, uint32_t seconds);

class ClockText : public Widget {
 public:
  Font* font = nullptr;  // owned
  uint8_t colour;
  uint32_t seconds;
  uint8_t gameClock;  // non-zero: shows the game clock instead

  ClockText(const UiRect& rect, const char* font_name, uint8_t colour, uint8_t game_clock, uint32_t seconds);
  ~ClockText() override;
  void Paint(Canvas* canvas, const UiRect* clip) override;
};

class RingEffect : public Widget {
 public:
  uint8_t colour;
  Point centre{};
  float baseSpeed;  // pixels per second; 0 or less keeps the ring idle
  float legTime = 0.0f;
  float from = 0.0f;
  float to = 0.0f;
  float current = 0.0f;
  float speed = 0.0f;
  int32_t stage = 0;  // 0 idle; 1 closing ring, 2 growing cross, 3 shrinking cross, 4 opening ring, 5 resting

  RingEffect(const UiRect& rect, float base_speed, uint8_t colour);
  void Start(Point point);
  void Update(float seconds) override;
  void Paint(Canvas* canvas, const UiRect* clip) override;
};

// The screen's clock keyword: rect font colour, a game clock.
Widget* BuildClockText(TextReader* reader, KeyValueTable* table);
