// The scrolling band, the clock and the ring effect.
#include "gui/effect_widgets.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "g3d/color_map.h"
#include "gui/animated_text.h"
#include "gui/draw2d.h"
#include "gui/gui_tuning.h"
#include "platform/text_reader.h"
#include "../screens/definition_fields.h"

// Draws a sliding blended band, a clock text, and a ring that closes on a point, turns into a
// cross and opens again. The band and the ring move in Update and keep their state between frames,
// while the clock works out its time when painted. Paint only draws from that state, and the ring
// stays invisible until Start gives it a centre. The hook supplies the clock's milliseconds, and a
// null hook counts as zero.
uint32_t (*GameClockMsHook)() = nullptr;

namespace {

constexpr uint32_t kMillisecondsPerSecond = 1000;
constexpr uint32_t kSecondsPerHour = 3600;
// Hours wrap at this count, so 216000 seconds shows zero hours again.
constexpr uint32_t kHoursShown = 60;
// The ring closes to this radius, the cross grows to the next, and the ring
// opens again to the last.
constexpr float kRingClosedRadius = 5.0f;
constexpr float kRingCrossRadius = 20.0f;
constexpr float kRingRestRadius = 25.0f;

}  // namespace

ScrollingBand::ScrollingBand(const UiRect& r, int32_t c, float d)
    : Widget(r), colour(c), duration(d), band(SlideInStartBox(r)) {}

void ScrollingBand::Update(float seconds) {
  if (!enabled || duration <= 0.0f) return;
  elapsed += seconds;
  if (SlideInStep(rect, &band, elapsed, duration)) Invalidate();
}

void ScrollingBand::Paint(Canvas* canvas, const UiRect* clip) {
  if (!enabled || duration == 0.0f) return;
  BlendRect(canvas, band, uint8_t(colour & 0xFF), clip);
}

void FormatClock(char* out, size_t size, uint32_t seconds) {
  // For example, 3725 seconds gives 1 hour, 2 minutes and 5 seconds.
  std::snprintf(out, size, kClockFormat, int(seconds / kSecondsPerHour % kHoursShown),
                int(seconds % kSecondsPerHour / 60), int(seconds % 60));
}

ClockText::ClockText(const UiRect& r, const char* font_name, uint8_t c, uint8_t game_clock, uint32_t s)
    : Widget(r), colour(c), seconds(s), gameClock(game_clock) {
  // A null or empty name creates no font, and Paint then draws nothing. The widget owns the font
  // and deletes it in its destructor.
  if (font_name && *font_name) font = new Font(font_name);
}

ClockText::~ClockText() { delete font; }

void ClockText::Paint(Canvas* canvas, const UiRect* clip) {
  if (!enabled || !font || font->Empty()) return;
  uint32_t shown = seconds;
  if (gameClock) shown = (GameClockMsHook ? GameClockMsHook() : 0) / kMillisecondsPerSecond;
  char line[32];
  FormatClock(line, sizeof line, shown);
  DrawTextWrappedCentred(canvas, *font, &rect, line, colour, clip);
}

RingEffect::RingEffect(const UiRect& r, float base_speed, uint8_t c) : Widget(r), colour(c), baseSpeed(base_speed) {}

// The first radius is the distance from the point to the farthest corner, so the circle starts
// around the whole rectangle. For a rectangle from 0,0 to 100,80 and the point 30,20, dx is 70, dy
// is 60 and the radius about 92.2.
void RingEffect::Start(Point p) {
  // Update divides by the speed, so zero must not get through; the negated test turns away NaN as
  // well.
  if (!(baseSpeed > 0.0f)) return;
  const float dx = float(std::max(std::abs(p.x - rect.left), std::abs(rect.right - p.x)));
  const float dy = float(std::max(std::abs(p.y - rect.top), std::abs(rect.bottom - p.y)));
  stage = 1;
  centre = p;
  from = current = std::sqrt(dx * dx + dy * dy);
  to = kRingClosedRadius;
  speed = baseSpeed;
  legTime = 0.0f;
  Invalidate();
}

// The legs normally run from the start radius to 5, then 5 to 20, 20 to 5, and 5 to 25, as stages
// 1 to 4. Stage 5 is the resting ring, where only legTime goes on counting, for the pulse in
// Paint.
void RingEffect::Update(float seconds) {
  legTime += seconds;
  if (stage == 0 || stage == 5) return;
  const bool closing = from > to;
  current = closing ? from - legTime * speed : from + legTime * speed;
  const bool over = closing ? current <= to : current >= to;
  if (over) {
    // Time left over after the leg's end is carried into the next one, so a long frame can pass
    // through several legs. Overshooting by 3 at speed 30 carries 0.1 seconds.
    const float beyond = std::abs(current - to) / speed;
    current = to;
    // The swap makes the reached radius the next start; stage 3 uses both swapped values as they
    // are, while stages 2 and 4 replace the target.
    std::swap(from, to);
    legTime = 0.0f;
    ++stage;
    if (stage == 2) {
      to = kRingCrossRadius;
      speed = baseSpeed * kRingCrossSpeedFactor;
    } else if (stage == 4) {
      to = kRingRestRadius;
    } else if (stage == 5) {
      current = kRingRestRadius;
    }
    if (stage < 5) {
      Update(beyond);
      return;
    }
  }
  Invalidate();
}

void RingEffect::Paint(Canvas* canvas, const UiRect* clip) {
  if (!enabled || stage == 0) return;
  const int32_t r = int32_t(current);
  if (stage == 2 || stage == 3) {
    // The arms are 1 thick up to radius 6, 2 up to 12 and 3 beyond. At thickness 3, h is 1, so the
    // upright arm runs from cx - 1 to cx + 2.
    const int32_t t = r > 12 ? 3 : r > 6 ? 2 : 1;
    const int32_t h = t / 2;
    const int32_t cx = centre.x, cy = centre.y;
    FillRect(canvas, UiRect{int16_t(cx - h), int16_t(cy - r), int16_t(cx + t - h), int16_t(cy + r + 1)}, colour, clip);
    FillRect(canvas, UiRect{int16_t(cx - r), int16_t(cy - h), int16_t(cx + r + 1), int16_t(cy + t - h)}, colour, clip);
    return;
  }
  uint8_t c = colour;
  if (stage == 5 && g3d_current_shade_map && g3d_current_shade_map->shade_table) {
    // q runs from 0 to 63, so the level falls from 63 to 32 and climbs back to 63 without a jump.
    // Each level is a row of 256 shades, so level 40 with colour 10 reads entry 10250.
    const int32_t q = int32_t(std::fmod(legTime * kRingPulseRate, 64.0f));
    const int32_t level = q < 32 ? 63 - q : q;
    c = g3d_current_shade_map->shade_table[level * 256 + colour];
  }
  for (int32_t k = 0; k < 3; ++k) DrawCircle(canvas, centre, r - k, c, clip);
}

// The tokens must come in this order: rectangle, font, colour. The flag 1 selects the game clock,
// so the 0 seconds is not shown.
Widget* BuildClockText(TextReader* r, KeyValueTable*) {
  const UiRect rect = ReadRect(r);
  const std::string font = r->NextToken();
  const uint8_t colour = uint8_t(ReadInt(r) & 0xFF);
  return new ClockText(rect, font.c_str(), colour, 1, 0);
}
