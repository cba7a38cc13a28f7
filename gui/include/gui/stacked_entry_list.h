// A column of cards, each a caption strip over a wrapped page: the captions of
// the cards before the current one stack at the top, those after it at the
// bottom, and the current card's page shows between them. A click on a caption
// makes its card current and the cards glide to their new places.
#pragma once
#include <cstdint>
#include <list>

#include "gui/font.h"
#include "gui/widget_wrapper.h"
#include "platform/text_string.h"

class KeyValueTable;
class ScreenBase;
class TextReader;

class StackedEntry : public WidgetWrapper {
 public:
  Font* captionFont = nullptr;  // owned
  uint8_t captionColour;
  TextString caption;
  Surface* image;  // owned; the card's background
  int32_t captionHeight;
  int32_t margin;
  float glideElapsed = 0.0f;
  Point glideStart{};
  Point glideTarget{};

  // The card takes the image's size at (0, 0), else the page's rectangle; the
  // page then fills the card below the caption strip, inset by the margin on
  // the left, right and bottom.
  StackedEntry(Widget* page, Surface* image, const char* caption, const char* caption_font, uint8_t caption_colour,
               int32_t caption_height, int32_t margin);
  ~StackedEntry() override;

  // Glides from the card's current top-left towards (x, y).
  void SetTarget(Point target);
  // Moves the card straight to (x, y) and keeps it there.
  void PlaceAt(Point position);
  void Update(float seconds) override;
  void Paint(Canvas* canvas, const UiRect* clip) override;
};

class StackedEntryList : public Widget {
 public:
  std::list<StackedEntry*> entries;  // owned, top to bottom
  StackedEntry* current = nullptr;

  explicit StackedEntryList(const UiRect& rect);
  ~StackedEntryList() override;

  // Loads the image (a non-empty name), wraps the page (owned from here, also
  // on failure), stacks every card from the list's top-left and makes the new
  // one current. Null when the card could not be made.
  StackedEntry* AddEntry(Widget* page, const char* image_name, const char* caption, const char* caption_font,
                         uint8_t caption_colour, int32_t caption_height, int32_t margin);
  // The n-th card (from 0) becomes current; nothing past the end.
  void SelectIndex(int32_t n);
  // Retargets every card around `entry`; nothing when it is current already
  // or not in the list.
  void MakeCurrent(StackedEntry* entry);

  bool OnMouseMove(int16_t x, int16_t y) override;
  bool OnMouseDown(int16_t x, int16_t y) override;
  bool OnMouseUp(int16_t x, int16_t y) override;
  bool OnKey(uint8_t code, int32_t repeat) override;
  void Update(float seconds) override;
  bool OnHelpClick(int16_t x, int16_t y) override;
  bool HandleMessage(WidgetMessage* message) override;
  void LoadResources() override;
  void ReleaseResources() override;
  // Each card clipped to the band down to the next card's top, so none paints
  // over the cards below it.
  void Paint(Canvas* canvas, const UiRect* clip) override;

 private:
  StackedEntry* CaptionAt(Point p) const;
  bool CurrentTakes(Point p) const;
};

// The screen keyword's builder: rect and entry count on its line, then one line
// per entry (image caption-key font colour height margin, then the page's
// widget line, parsed by the screen).
Widget* BuildStackedEntryList(ScreenBase* screen, TextReader* reader, KeyValueTable* table);
