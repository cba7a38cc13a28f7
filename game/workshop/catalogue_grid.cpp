/*
 * Shows a pop-up grid of part icons and reports the one that is clicked. A category mask message
 * lays the grid out and takes the focus, mouse movement tracks the hovered cell, and a press sends
 * the choice and closes the grid. Layout, hover and Paint each rebuild the same filtered list, so
 * a cell's number is an index into it and all three must keep the same order.
 */
#include "game/catalogue_grid.h"

#include <algorithm>

#include "front/front_tuning.h"
#include "game/part_type.h"
#include "gui/display_manager.h"
#include "gui/draw2d.h"
#include "gui/input_state.h"
#include "media/sound_manager.h"

PartCatalogueGrid::PartCatalogueGrid(const UiRect& r, int16_t m) : Widget(r), margin(m) {}

PartCatalogueGrid::~PartCatalogueGrid() {
  if (shown) Hide();
}

std::vector<PartType*> PartCatalogueGrid::VisibleTypes() const {
  std::vector<PartType*> out;
  for (int32_t i = 0; i < gPartCatalogue.count; ++i) {
    PartType* t = gPartCatalogue.types[i];
    // One shared bit is enough for the kind to match.
    if (!t || !t->unlocked || !(t->kindMask & kindMask)) continue;
    // The mask has one bit per category, so 0x240 admits categories 6 and 9. The limit of 30 keeps
    // the shift below the sign bit.
    if (t->category < 0 || t->category > 30 || !(categoryMask & (1 << t->category))) continue;
    out.push_back(t);
  }
  return out;
}

void PartCatalogueGrid::Layout() {
  const std::vector<PartType*> types = VisibleTypes();
  const int32_t n = int32_t(types.size());
  // With nothing to show the grid is not opened and the focus stays where it was.
  if (n == 0) return;
  // Types without an icon take a cell and draw nothing; no icons at all still
  // give cells of one pixel, and a widget narrower than its margin one column.
  int32_t cw = 1, ch = 1;
  for (PartType* t : types)
    if (t->icon) {
      cw = std::max<int32_t>(cw, t->icon->width);
      ch = std::max<int32_t>(ch, t->icon->height);
    }
  int32_t cols = std::max<int32_t>(1, (rect.Width() - margin) / cw);
  if (n < cols) cols = n;
  int32_t rows = (n + cols - 1) / cols;
  // More than three types are never left in a single row. Five types with room for six go from one
  // row to two, and the next line then gives (2 + 4) / 2 = 3 columns.
  if (rows == 1 && n > 3) rows = 2;
  // Narrows the grid to what the rows need: nine types with room for six make two rows of five,
  // not six.
  cols = (rows + n - 1) / rows;
  cellWidth = int16_t(cw);
  cellHeight = int16_t(ch);
  columns = int16_t(cols);
  grid.left = int16_t(rect.left + margin);
  grid.top = int16_t((rect.top + rect.bottom) / 2 - rows * ch / 2);
  grid.right = int16_t(grid.left + cols * cw);
  grid.bottom = int16_t(grid.top + rows * ch);
  shown = 1;
  hovered = nullptr;
  Invalidate();
  FocusWidget = this;
}

void PartCatalogueGrid::Hide() {
  if (FocusWidget == this) FocusWidget = nullptr;
  shown = 0;
  Invalidate();
}

bool PartCatalogueGrid::HandleMessage(WidgetMessage* message) {
  switch (message->id) {
    case kMsgKindMask:
      kindMask = int32_t(message->param);
      break;
    case kMsgCategoryMask:
      categoryMask = int32_t(message->param);
      if (shown)
        Invalidate();
      else
        Layout();
      break;
    case kMsgCloseGrid:
      if (shown) Hide();
      break;
    default:
      break;
  }
  return false;
}

bool PartCatalogueGrid::OnMouseMove(int16_t x, int16_t y) {
  if (!shown) return false;
  PartType* candidate = nullptr;
  const Point p = {x, y};
  if (grid.Contains(p)) {
    candidate = hovered;
    // While the pointer stays in the hovered cell the list is not rebuilt and no message is sent.
    if (!hovered || !hoverRect.Contains(p)) {
      const int32_t column = (x - grid.left) / cellWidth, row = (y - grid.top) / cellHeight;
      // Counted from one: with three columns, row 1 and column 2 give 6, which is types[5]. A
      // number past the end is an empty cell of the last row and hovers nothing.
      const int32_t n = row * columns + column + 1;
      const std::vector<PartType*> types = VisibleTypes();
      candidate = n <= int32_t(types.size()) ? types[n - 1] : nullptr;
      if (candidate) {
        WidgetMessage hover = {kMsgTypeHovered, reinterpret_cast<intptr_t>(candidate), nullptr, nullptr};
        hover.Send();
      }
      // The old cell is marked for redrawing before its rectangle is overwritten; the test below
      // marks the new one.
      AddDirtyRect(hoverRect);
      hoverRect = {int16_t(grid.left + column * cellWidth), int16_t(grid.top + row * cellHeight),
                   int16_t(grid.left + (column + 1) * cellWidth), int16_t(grid.top + (row + 1) * cellHeight)};
    }
  }
  if (candidate != hovered) {
    AddDirtyRect(hoverRect);
    hovered = candidate;
  }
  return false;
}

// A press on the hovered icon chooses it. Any other press closes the grid and is handed on to the
// widget behind, so the user need not click twice.
bool PartCatalogueGrid::OnMouseDown(int16_t x, int16_t y) {
  if (!shown) return false;
  WidgetMessage close = {kMsgCloseGrid, 0, nullptr, nullptr};
  if (hovered && hoverRect.Contains({x, y})) {
    if (TheSoundManager) TheSoundManager->Play(kGridClickSound);
    WidgetMessage chosen = {kMsgTypeChosen, reinterpret_cast<intptr_t>(hovered), nullptr, nullptr};
    chosen.Send();
    close.Send();
    return false;
  }
  close.Send();
  // The grid must have given up the focus before the next line reads it, or the press would find
  // this widget again.
  if (shown) Hide();
  Widget* below = FocusWidget ? FocusWidget : RootWidget;
  if (below && below != this && below->enabled) below->OnMouseDown(x, y);
  return false;
}

void PartCatalogueGrid::Paint(Canvas* canvas, const UiRect* clip) {
  if (!shown) return;
  const Point apex = {rect.left, int16_t((grid.top + grid.bottom) / 2)};
  FillBlendedWedge(canvas, wedgeColour, apex, WedgeEdge{grid.left, grid.top, grid.bottom}, clip);
  const std::vector<PartType*> types = VisibleTypes();
  for (size_t i = 0; i < types.size(); ++i) {
    Surface* icon = types[i]->icon;
    if (!icon) continue;
    // The same row and column arithmetic as in OnMouseMove. A type without an icon was skipped,
    // but its index still counts, so the later icons keep their cells.
    const int32_t x = grid.left + int32_t(i % columns) * cellWidth, y = grid.top + int32_t(i / columns) * cellHeight;
    if (types[i] == hovered)
      icon->DrawTo(canvas, x, y, clip);
    else
      icon->DrawBlendedTo(canvas, x, y, clip);
  }
}
