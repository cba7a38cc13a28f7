// A text with link tags (gui/markup_tags.h): a container whose children are the
// links, and a text label over the same rectangle showing the text with the
// tags cut out. It opens over one second from its top-left corner with a
// sound; then each span of a link word becomes a labelled button over the
// span's words, which posts the link's message with the tag's value.
//
// One widget with two widget bases: every operation below serves both, but
// each base keeps its own enabled flag. The text part's flag runs the opening
// and switches the links; the container's flag is the panel's. Containers,
// RootWidget and FocusWidget hold the panel as its ContainerWidget base.
#pragma once
#include <cstdint>

#include "gui/font.h"
#include "gui/text_label.h"
#include "gui/widget.h"
#include "platform/text_string.h"

class HypertextPanel final : public ContainerWidget, public TextLabel {
 public:
  TextString sourceText;   // with its tags
  TextString workingText;  // the tags cut out: what is shown
  uint8_t linkColour;
  uint8_t linkHighlightColour;
  TextString fontName;
  Font linkFont;  // measures the links
  float openingTimer = 0.0f;
  UiRect openingBox;  // grows from the top-left corner to the panel
  int32_t helpId;     // 0: none
  TextString soundName;

  HypertextPanel(const UiRect& rect, const char* fontName, uint8_t textColour, uint8_t linkColour,
                 uint8_t linkHighlightColour, const char* style, const char* soundName, int32_t helpId,
                 const char* text);

  // The working text from the source with every tag removed, no links made.
  void StripTags();
  // The same, then one link per span of a link word.
  void ParseTags();
  // A link over `span` characters of the shown text from `at` (its x and the
  // top of its line); nothing for a tag name that is no link word.
  void AddLink(const char* tagName, const char* span, const char* value, Point at);
  bool OpeningDone() const;

  bool OnMouseMove(int16_t x, int16_t y) final;
  bool OnMouseDown(int16_t x, int16_t y) final;
  bool OnMouseUp(int16_t x, int16_t y) final;
  bool OnKey(uint8_t code, int32_t repeat) final;
  void Update(float seconds) final;
  // The first link under the point answers; elsewhere {30001, help id} when
  // the help id is not 0. Handled either way.
  bool OnHelpClick(int16_t x, int16_t y) final;
  bool HandleMessage(WidgetMessage* message) final;
  void MoveBy(int32_t dx, int32_t dy) final;
  void Invalidate() final;
  Widget* FindWidgetAt(const Point* point) final;
  void LoadResources() final;
  void ReleaseResources() final;
  // The shown text, then the links, within the opening box.
  void Paint(Canvas* canvas, const UiRect* clip) final;

  // The panel as its container holds it.
  Widget* AsWidget() { return static_cast<ContainerWidget*>(this); }
  const UiRect& Rect() const { return ContainerWidget::rect; }
};
