// The workshop's pop-up grid of catalogue icons: the unlocked part types of
// the kind mask (2020) and category mask (2021) in catalogue order. Hovering
// a type sends 2000 (param the type); clicking it sends 2001 (param the type)
// and 2022; a click elsewhere closes the grid and goes on to the widget below.
#pragma once
#include <cstdint>
#include <vector>

#include "gui/widget.h"

class PartType;

inline constexpr int32_t kMsgTypeHovered = 2000;
inline constexpr int32_t kMsgTypeChosen = 2001;
inline constexpr int32_t kMsgKindMask = 2020;
inline constexpr int32_t kMsgCategoryMask = 2021;
inline constexpr int32_t kMsgCloseGrid = 2022;

class PartCatalogueGrid : public Widget {
 public:
  int16_t margin;
  UiRect grid = {};
  uint8_t shown = 0;
  uint8_t wedgeColour = 70;
  int32_t kindMask = 1;
  int32_t categoryMask = 0;
  PartType* hovered = nullptr;
  UiRect hoverRect = {};
  int16_t cellWidth = 1;
  int16_t cellHeight = 1;
  int16_t columns = 1;

  PartCatalogueGrid(const UiRect& rect, int16_t margin);
  ~PartCatalogueGrid() override;

  // The visible types in catalogue order.
  std::vector<PartType*> VisibleTypes() const;
  // Lays the visible types out and shows the grid when there are any.
  void Layout();
  void Hide();

  bool HandleMessage(WidgetMessage* message) override;
  bool OnMouseMove(int16_t x, int16_t y) override;
  bool OnMouseDown(int16_t x, int16_t y) override;
  void Paint(Canvas* canvas, const UiRect* clip) override;
};
