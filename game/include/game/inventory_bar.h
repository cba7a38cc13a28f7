// The game screen's pop-up bar of the items the player holds: one cell per
// held kind with an icon, showing the icon, the count and the name; the
// pointer picks a cell and a click uses its item. It sees every pointer event
// of its screen.
#pragma once
#include <cstdint>

#include "gui/font.h"
#include "gui/widget.h"

// Messages of the bar: toggle, hide, show, lay out again while shown.
inline constexpr int32_t kMsgInventoryHide = 8009;
inline constexpr int32_t kMsgInventoryShow = 8010;
inline constexpr int32_t kMsgInventoryRelayout = 8011;

class InventoryBar : public Widget {
 public:
  int16_t indent;
  UiRect bar{};
  uint8_t shown = 0;
  uint8_t wedgeColour = 70;
  int32_t hoveredKind = 0;  // 0: none
  UiRect hoveredCell{};
  Font* font = nullptr;  // owned; null for an empty name
  uint8_t textColour;
  uint16_t cellWidth = 0, cellHeight = 0;
  uint16_t columns = 0;

  InventoryBar(const UiRect& rect, int16_t indent, const char* font_name, uint8_t text_colour);
  ~InventoryBar() override;

  // Opens (or rearranges) the bar over the kinds held; with none the player
  // says so and the bar hides.
  void Layout();
  void Hide();
  bool OnMouseMove(int16_t x, int16_t y) override;
  bool OnMouseDown(int16_t x, int16_t y) override;
  bool HandleMessage(WidgetMessage* message) override;
  bool ContainsPoint(const Point* point) override;
  void Paint(Canvas* canvas, const UiRect* clip) override;

  // The kinds shown, in kind order: with an icon image, enabled and held.
  static int32_t ShownKinds(int32_t* kinds);
};
