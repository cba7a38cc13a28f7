// The inventory bar.
#include "game/inventory_bar.h"

#include <algorithm>

#include "engine/items.h"
#include "engine/probe.h"
#include "engine/world.h"
#include "game/game_engine.h"
#include "game/game_screen.h"
#include "gui/display_manager.h"
#include "gui/draw2d.h"
#include "play/play_tuning.h"

namespace {

// Shows the items the player holds as a grid of icons and uses the one that is clicked. Messages
// open, close or refresh the bar; Layout derives the grid from the icons and stores bar, columns
// and the cell size, which painting and the mouse methods rely on. Paint and OnMouseMove fetch the
// list of kinds anew, so a cell's index refers to the current list. OnMouseDown uses the kind that
// OnMouseMove last found under the pointer.
constexpr int32_t kCountLeft = 5, kCountRise = 3;
constexpr int32_t kNameLeft = 6, kNameTop = 4;

GameObject* Player() { return world_current ? world_current->player : nullptr; }

}  // namespace

InventoryBar::InventoryBar(const UiRect& r, int16_t in, const char* font_name, uint8_t colour)
    : Widget(r), indent(in), textColour(colour) {
  if (font_name && *font_name) font = new Font(font_name);
}

InventoryBar::~InventoryBar() {
  if (shown) Hide();
  delete font;
}

// The caller's array must have room for ITEM_KIND_COUNT entries. Kinds come out in ascending
// order, each with an icon flag, an existing icon, an enabled state and an amount other than zero.
// Without a player the count is 0.
int32_t InventoryBar::ShownKinds(int32_t* kinds) {
  GameObject* p = Player();
  int32_t n = 0;
  for (int32_t k = 0; p && k < ITEM_KIND_COUNT; ++k) {
    const ItemKind* kind = attr_kind(k);
    if (!kind || !(kind->kind_flags & kItemHasIcon) || !ItemIcons[k]) continue;
    if (!attr_is_enabled(p, k) || attr_get(p, k) == 0.0f) continue;
    kinds[n++] = k;
  }
  return n;
}

void InventoryBar::Layout() {
  // Cleared first, so that after an early return OnMouseMove finds no cell to hit and does not
  // divide by zero.
  cellWidth = cellHeight = 0;
  if (!CurrentGameScreen || !world_current) return;
  int32_t kinds[ITEM_KIND_COUNT];
  const int32_t n = ShownKinds(kinds);
  for (int32_t i = 0; i < n; ++i) {
    cellWidth = std::max<uint16_t>(cellWidth, ItemIcons[kinds[i]]->width);
    cellHeight = std::max<uint16_t>(cellHeight, ItemIcons[kinds[i]]->height);
  }
  if (n == 0) {
    // With nothing to show, a remark is spoken instead, and a bar that was open closes.
    CurrentGameScreen->SpeakLine(0, kNothingHeldRemark, 0, false);
    if (shown) Hide();
    return;
  }
  // At least one column, also when the bar is narrower than an icon.
  int32_t cols = cellWidth ? (rect.Width() - indent) / cellWidth : n;
  cols = std::clamp(cols, int32_t(1), n);
  // The second division evens out the grid. Four icons with room for three columns need (4 + 2) /
  // 3 = 2 rows, and then (4 + 1) / 2 = 2 columns are enough, giving two by two and not three and
  // one.
  const int32_t rows = (n + cols - 1) / cols;
  cols = (n + rows - 1) / rows;
  columns = uint16_t(cols);
  bar.left = int16_t(rect.left + indent);
  bar.top = int16_t((rect.top + rect.bottom) / 2 - (rows * cellHeight) / 2);
  bar.right = int16_t(bar.left + cols * cellWidth);
  bar.bottom = int16_t(bar.top + rows * cellHeight);
  if (!shown) {
    // Only a newly opened bar forgets the hovered item; a relayout keeps it. Zero means that
    // nothing is hovered.
    hoveredKind = 0;
    shown = 1;
  }
  Invalidate();
}

void InventoryBar::Hide() {
  shown = 0;
  Invalidate();
}

bool InventoryBar::HandleMessage(WidgetMessage* m) {
  switch (m->id) {
    case kMsgInventoryToggle:
      if (shown)
        Hide();
      else
        Layout();
      break;
    case kMsgInventoryHide:
      if (shown) Hide();
      break;
    case kMsgInventoryShow:
      if (!shown) Layout();
      break;
    case kMsgInventoryRelayout:
      if (shown) Layout();
      break;
    default:
      break;
  }
  return false;
}

bool InventoryBar::OnMouseMove(int16_t x, int16_t y) {
  const int32_t before = hoveredKind;
  const Point p{x, y};
  if (shown && bar.Contains(p) && cellWidth && cellHeight) {
    // The search is skipped while the pointer stays inside the cell already found.
    if (!(hoveredKind && hoveredCell.Contains(p))) {
      const int32_t column = (x - bar.left) / cellWidth, row = (y - bar.top) / cellHeight;
      int32_t kinds[ITEM_KIND_COUNT];
      const int32_t n = ShownKinds(kinds);
      const int32_t index = row * columns + column;
      // The last row can be short, so a point inside the bar may still lie past the last icon.
      if (column < columns && index < n) {
        // The old cell must be marked before hoveredCell is overwritten; the new one is marked at
        // the end, when the kind has changed.
        AddDirtyRect(hoveredCell);
        hoveredKind = kinds[index];
        hoveredCell = UiRect{int16_t(bar.left + column * cellWidth), int16_t(bar.top + row * cellHeight),
                             int16_t(bar.left + (column + 1) * cellWidth), int16_t(bar.top + (row + 1) * cellHeight)};
      } else {
        hoveredKind = 0;
      }
    }
  } else {
    hoveredKind = 0;
  }
  if (hoveredKind != before) AddDirtyRect(hoveredCell);
  return false;
}

// A press anywhere closes the bar, and false leaves the press unclaimed. Hide keeps hoveredKind
// and hoveredCell, so they can still be tested afterwards.
bool InventoryBar::OnMouseDown(int16_t x, int16_t y) {
  if (!shown) return false;
  Hide();
  GameObject* p = Player();
  if (hoveredKind && hoveredCell.Contains(Point{x, y}) && p) {
    attr_use(p, hoveredKind);
    const ItemKind* kind = attr_kind(hoveredKind);
    // An item with an icon that is not usable by itself is also handed to the probe, along with
    // its kind.
    if (kind && (kind->kind_flags & kItemHasIcon) && !(kind->kind_flags & kItemUsable))
      probe_use_with_value(p, hoveredKind);
  }
  return false;
}

// Every point counts as inside, because the grid can be taller than rect and a press beside the
// icons has to reach the bar to close it.
bool InventoryBar::ContainsPoint(const Point*) { return true; }

void InventoryBar::Paint(Canvas* canvas, const UiRect* clip) {
  if (!shown) return;
  const Point apex{rect.left, int16_t((bar.top + bar.bottom) / 2)};
  FillBlendedWedge(canvas, wedgeColour, apex, WedgeEdge{bar.left, bar.top, bar.bottom}, clip);
  int32_t kinds[ITEM_KIND_COUNT];
  const int32_t n = ShownKinds(kinds);
  GameObject* p = Player();
  // The test of columns prevents a division by zero before the first layout.
  for (int32_t i = 0; i < n && columns; ++i) {
    const int32_t k = kinds[i];
    const UiRect cell{int16_t(rect.left + indent + (i % columns) * cellWidth),
                      int16_t(bar.top + (i / columns) * cellHeight),
                      int16_t(rect.left + indent + (i % columns + 1) * cellWidth),
                      int16_t(bar.top + (i / columns + 1) * cellHeight)};
    if (k == hoveredKind)
      ItemIcons[k]->DrawTo(canvas, cell.left, cell.top, clip);
    else
      ItemIcons[k]->DrawBlendedTo(canvas, cell.left, cell.top, clip);
    if (!font || font->Empty()) continue;
    const int32_t count = p ? int32_t(attr_get(p, k)) : 0;
    // One item shows no number. Counts from 2 to 98 fill two digits, so 7 appears as 07 and 42 as
    // 42; larger ones show none, which keeps the digits within the array.
    if (count >= 2 && count <= 98) {
      const char digits[3] = {char('0' + count / 10), char('0' + count % 10), 0};
      const Point pen{int16_t(cell.left + kCountLeft), int16_t(cell.bottom - font->Descent() - kCountRise)};
      DrawTextLine(canvas, *font, &pen, digits, textColour, clip);
    }
    const ItemKind* kind = attr_kind(k);
    const UiRect name{int16_t(cell.left + kNameLeft), int16_t(cell.top + kNameTop), cell.right, cell.bottom};
    if (kind) DrawTextWrapped(canvas, *font, &name, kind->kind_name, textColour, clip);
  }
}
