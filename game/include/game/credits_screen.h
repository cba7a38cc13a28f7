// The credits: text lines scrolling upwards over the screen's background,
// optionally beside a design showcase; the music fades out half way, and the
// screen leaves when the last line has scrolled away or on Esc. A line's first
// character picks its font ('S', 'N', else the default), its second the layout:
// '!' centred, '/' two pieces around the centre split at the next '/' (a line
// without one is all first piece), anything else a blank line of that height.
#pragma once
#include <cstdint>
#include <vector>

#include "gui/font.h"
#include "gui/screen_base.h"
#include "platform/text_string.h"

// The credits' own keywords, compared before the screens' ones, ignoring case.
enum CreditsKeyword : int32_t {
  kCreditsShowcase,
  kCreditsSFont,
  kCreditsNFont,
  kCreditsFont,
  kCreditsText,
  kCreditsKeywordCount
};

inline constexpr const char* kCreditsKeywordWords[kCreditsKeywordCount] = {
    "showcase", "font_s", "font_n", "font", "text",
};

class CreditsScreen : public ScreenBase {
 public:
  Font* sFont = nullptr;
  Font* nFont = nullptr;
  Font* defaultFont = nullptr;
  uint8_t colour = 0;
  UiRect textRect{};
  float speed = 0.0f;  // pixels per second
  float elapsed = 0.0f;
  std::vector<TextString> lines;
  size_t firstVisible = 0;
  int16_t firstY = 0;
  int16_t previousOffset = 0;
  uint8_t musicFaded = 0;

  CreditsScreen();
  ~CreditsScreen() override;

  Widget* ParseKeyword(const char* keyword, TextReader* reader) override;
  void Enter() override;
  bool OnKey(uint8_t code, int32_t repeat) override;
  bool OnHelpClick(int16_t x, int16_t y) override;
  using ScreenBase::Update;
  void Update(float seconds) override;
  void Paint(Canvas* canvas, const UiRect* clip) override;

  // The font a line's first character picks; null when that font is not loaded.
  const Font* LineFont(const TextString& line) const;
  int32_t LineHeight(const TextString& line) const;
  // Draws one line with its top at y.
  void DrawLine(Canvas* canvas, const TextString& line, int32_t y, const UiRect* clip) const;
};
