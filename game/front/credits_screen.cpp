/*
 * Scrolls a list of credit lines up through a rectangle and asks for a scene switch when the last
 * has left or Escape is pressed. ParseKeyword takes the fonts, rectangle, colour, speed and raw
 * lines from the screen's definition. Update then moves the text and drops lines that have passed
 * the top, and Paint draws from the first remaining line down. The two share firstY, the y of that
 * line, and firstVisible, its index. A line's first two characters choose its font and its layout.
 */
#include "game/credits_screen.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "front/front_tuning.h"
#include "front/keyword_lines.h"
#include "game/design_views.h"
#include "gui/display_manager.h"
#include "gui/screen_keywords.h"
#include "media/sound_manager.h"
#include "platform/text_reader.h"

namespace {

constexpr uint8_t kEscape = 27;

// The integer part of the distance scrolled, kept to the range a line's y can use.
int32_t ScrolledPixels(float distance) {
  // The clamp comes first because converting a float outside the integer's range is undefined.
  // Truncation goes toward zero, so both 0.9 and -0.5 give 0.
  return int32_t(std::trunc(std::clamp(distance, -32768.0f, 65535.0f)));
}

// Deletes the old font, so the caller must store the result in the same place. A repeated keyword
// thus replaces its font, and an empty name leaves none.
Font* OpenFont(TextReader* reader, Font* old) {
  TextString name;
  reader->NextTokenInto(name);
  delete old;
  return name.length > 0 ? new Font(name.text) : nullptr;
}

}  // namespace

CreditsScreen::CreditsScreen() : ScreenBase(kCreditsDefinition, nullptr) {}

CreditsScreen::~CreditsScreen() {
  delete sFont;
  delete nFont;
  delete defaultFont;
}

Widget* CreditsScreen::ParseKeyword(const char* keyword, TextReader* reader) {
  switch (FindKeyword(keyword, kCreditsKeywordWords, kCreditsKeywordCount)) {
    case kCreditsShowcase:
      return new DesignShowcase(ReadRectField(*reader));
    case kCreditsSFont:
      sFont = OpenFont(reader, sFont);
      return nullptr;
    case kCreditsNFont:
      nFont = OpenFont(reader, nFont);
      return nullptr;
    case kCreditsFont:
      defaultFont = OpenFont(reader, defaultFont);
      return nullptr;
    case kCreditsText: {
      textRect = ReadRectField(*reader);
      int32_t c = 0;
      reader->ReadInt(&c);
      colour = uint8_t(c);
      reader->ReadFloat(&speed);
      // Takes every remaining line of the file as credit text, so this keyword has to come last in
      // the definition.
      while (reader->NextLine()) {
        TextString line;
        line.AssignCStr(reader->cursor);
        lines.push_back(line);
      }
      // The scroll starts from here, so the first update does not jump.
      firstY = previousOffset = textRect.bottom;
      return nullptr;
    }
    default:
      return ScreenBase::ParseKeyword(keyword, reader);
  }
}

void CreditsScreen::Enter() {
  ScreenBase::Enter();
  SetCursorShape(0);
  RestartClock();
  if (TheSoundManager) TheSoundManager->SetMusic(kCreditsMusic, false);
}

bool CreditsScreen::OnKey(uint8_t code, int32_t) {
  if (code == kEscape) SceneRequestSwitch();
  return false;
}

bool CreditsScreen::OnHelpClick(int16_t x, int16_t y) { return children.OnHelpClick(x, y); }

// A line starting with neither S nor N, or an empty one, uses the default font. A missing or empty
// font gives null, and such a line has no height and draws nothing.
const Font* CreditsScreen::LineFont(const TextString& line) const {
  const char first = line.length > 0 ? line.text[0] : '\0';
  const Font* font = first == 'S' ? sFont : first == 'N' ? nFont : defaultFont;
  return font && !font->Empty() ? font : nullptr;
}

int32_t CreditsScreen::LineHeight(const TextString& line) const {
  const Font* font = LineFont(line);
  return font ? font->LineHeight() : 0;
}

void CreditsScreen::DrawLine(Canvas* canvas, const TextString& line, int32_t y, const UiRect* clip) const {
  const Font* font = LineFont(line);
  // Shorter lines have no layout mark. They are not drawn, yet still take up their height and so
  // serve as spacing.
  if (!font || line.length < 2) return;
  const int32_t height = font->LineHeight();
  const char* text = line.text + 2;
  if (line.text[1] == '!') {
    const UiRect box{textRect.left, int16_t(y), textRect.right, int16_t(y + height)};
    DrawTextWrappedCentred(canvas, *font, &box, text, colour, clip);
  } else if (line.text[1] == '/') {
    // The text is split at its next slash around the middle of the rectangle: "N/Music/Ann" puts
    // "Music" left of the gap and "Ann" right of it. Without a second slash only the left half is
    // drawn.
    const int32_t centre = (textRect.left + textRect.right) / 2;
    const char* split = std::strchr(text, '/');
    TextString first;
    first.AssignCStr(text);
    if (split) first.Erase(int32_t(split - text), first.length);
    const UiRect left{textRect.left, int16_t(y), int16_t(centre - kCreditsSplitGap), int16_t(y + height)};
    DrawTextAligned(canvas, *font, &left, first.text ? first.text : "", colour, clip, 2);
    if (split) {
      const UiRect right{int16_t(centre + kCreditsSplitGap), int16_t(y), textRect.right, int16_t(y + height)};
      DrawTextAligned(canvas, *font, &right, split + 1, colour, clip, 0);
    }
  }
}

void CreditsScreen::Update(float seconds) {
  elapsed += seconds;
  // The position is worked out from the total time and only the change in whole pixels is applied,
  // so fractions are not lost between frames. With bottom 400, a distance of 10.6 gives 390; if
  // the last offset was 391, firstY moves up by one.
  const int16_t y = int16_t(textRect.bottom - ScrolledPixels(elapsed * speed - kRoundingOffset));
  firstY = int16_t(firstY + (y - previousOffset));
  previousOffset = y;
  while (firstVisible < lines.size() && firstY + LineHeight(lines[firstVisible]) < textRect.top) {
    // Adding the dropped line's height keeps the next line where it was on the screen. With top
    // 50, firstY 29 and height 20, the line ends at 49 and is dropped, and the next one starts at
    // 49.
    firstY = int16_t(firstY + LineHeight(lines[firstVisible]));
    ++firstVisible;
  }
  if (firstVisible >= lines.size()) SceneRequestSwitch();
  Invalidate();
  ScreenBase::Update(seconds);
}

void CreditsScreen::Paint(Canvas* canvas, const UiRect* clip) {
  ScreenBase::Paint(canvas, clip);
  UiRect area = textRect;
  if (clip) area.Intersect(*clip);
  int32_t y = firstY;
  for (size_t i = firstVisible; i < lines.size() && y < textRect.bottom; ++i) {
    DrawLine(canvas, lines[i], y, &area);
    y += LineHeight(lines[i]);
  }
  const int32_t middle = (textRect.top + textRect.bottom) / 2;
  if (!musicFaded && firstVisible < lines.size() && firstY < middle) {
    const float above_top = float(firstY - textRect.top);
    // A speed of zero or less would make the division meaningless, so it gives an immediate fade;
    // the max keeps the time from going negative when the line is nearer the top than the lead.
    const float seconds = speed > 0.0f ? std::max(0.0f, above_top / speed - kCreditsFadeLead) : 0.0f;
    if (TheSoundManager) TheSoundManager->FadeMusic(0.0f, seconds);
    musicFaded = 1;
  }
}
