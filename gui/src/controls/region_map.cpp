// Region maps: the description file, region picking and selection, and the
// three kinds the workshop uses.
#include "gui/region_map.h"

#include <string>
#include <strings.h>

#include "control_sound.h"
#include "gui/gui_tuning.h"
#include "gui/image_file.h"
#include "gui/input_state.h"
#include "platform/debug_trace.h"
#include "platform/text_reader.h"

namespace {

// The mask is 8-bit: region numbers above 255 cannot occur.
constexpr int32_t kMaxRegions = 255;

void Report(TextReader& r, const char* what, const char* detail) {
  DebugTrace("%s(%d): %s \"%s\"", r.FileName(), r.LineNumber(), what, detail);
}

// A decimal integer from the cursor; false when the token is not one.
bool ReadNumber(TextReader& r, int32_t* out) {
  // Zero is a valid number, so success is judged by whether the cursor moved and not by the value
  // read.
  const char* before = r.cursor;
  r.ReadInt(out);
  return r.cursor != before;
}

void DeleteImage(Surface*& s) {
  delete s;
  s = nullptr;
}

}  // namespace

// The description comes first because the image names it yields are what LoadResources works from.
RegionMap::RegionMap(const char* description, const UiRect& r) : Widget(r) {
  LoadDescription(description);
  LoadResources();
}

RegionMap::~RegionMap() {
  ReleaseResources();
  FreeDescription();
}

void RegionMap::FreeDescription() {
  ReleaseResources();
  normalImageName.Release();
  maskImageName.Release();
  regionImageNames.clear();
}

// Each line starts with a keyword, and a bad line is reported and skipped while reading goes on.
// The region count must precede the region lines, since it is 0 until then and every region number
// would be out of range.
void RegionMap::LoadDescription(const char* description) {
  FreeDescription();
  regionCount = 0;
  if (!description || !*description) return;
  const std::string file = std::string(description) + kRegionMapExtension;
  TextReader r;
  r.Open(file.c_str());
  bool counted = false;
  while (r.NextLine()) {
    const std::string keyword = r.NextToken();
    if (keyword.empty()) continue;
    if (strcasecmp(keyword.c_str(), "select") == 0) {
      selectOnPress = true;
    } else if (strcasecmp(keyword.c_str(), "latched") == 0) {
      // A latched map also selects on press. The difference shows in SelectRegion, where a second
      // press on the current region leaves it selected.
      selectOnPress = true;
      latched = true;
    } else if (strcasecmp(keyword.c_str(), "regions") == 0) {
      int32_t n = 0;
      // A second count is refused because assigning the name list again would wipe the region
      // names read so far.
      if (counted) {
        Report(r, "the region count is given again", r.cursor);
      } else if (!ReadNumber(r, &n) || n < 0 || n > kMaxRegions) {
        Report(r, "a region count must be 0 to 255", r.cursor);
      } else {
        counted = true;
        regionCount = n;
        regionImageNames.assign(size_t(n), TextString());
      }
    } else if (strcasecmp(keyword.c_str(), "normal") == 0) {
      r.NextTokenInto(normalImageName);
    } else if (strcasecmp(keyword.c_str(), "mask") == 0) {
      r.NextTokenInto(maskImageName);
    } else if (strcasecmp(keyword.c_str(), "region") == 0) {
      int32_t n = 0;
      // The text is copied before ReadNumber moves the cursor, so that a report can quote the line
      // from the number onwards.
      const std::string rest = r.cursor;
      if (!ReadNumber(r, &n) || !*r.cursor) {
        Report(r, "a region line needs a number and an image name", rest.c_str());
        continue;
      }
      const std::string name = r.NextToken();
      // Regions are numbered from 1 and the names are stored from 0, so region 3 uses index 2.
      // Number 0 is refused because RegionAt uses it for no region.
      if (n < 1 || n > regionCount) {
        Report(r, "a region number outside the region count", rest.c_str());
      } else if (regionImageNames[size_t(n - 1)].length > 0) {
        Report(r, "a region image given twice", rest.c_str());
      } else {
        regionImageNames[size_t(n - 1)].AssignCStr(name.c_str());
      }
    } else {
      Report(r, "unknown region map keyword", keyword.c_str());
    }
  }
}

// Only images that are absent are loaded, so this can be called on every paint and also brings
// everything back after ReleaseResources.
void RegionMap::LoadResources() {
  if (!normalImage && normalImageName.length > 0) normalImage = LoadImage(normalImageName.text);
  if (!maskImage && maskImageName.length > 0) maskImage = LoadImageUnpacked(maskImageName.text);
  // ReleaseResources empties this list, so it is resized with null entries to match the names
  // before the loop indexes both.
  if (regionImages.size() != regionImageNames.size()) regionImages.assign(regionImageNames.size(), nullptr);
  for (size_t i = 0; i < regionImages.size(); ++i)
    if (!regionImages[i] && regionImageNames[i].length > 0) regionImages[i] = LoadImage(regionImageNames[i].text);
}

void RegionMap::ReleaseResources() {
  DeleteImage(normalImage);
  DeleteImage(maskImage);
  // The loop variable is a reference to the stored pointer, so DeleteImage clears the entry itself
  // and not a copy.
  for (Surface*& s : regionImages) DeleteImage(s);
  regionImages.clear();
}

// The byte in the mask is the region number. The result is 0 outside the widget, beyond the edge
// of a smaller mask, without a mask or when locking fails. With the widget at 100, 50, the point
// 110, 53 is column 10, row 3; at a pitch of 64 and one byte per pixel that is offset 3 * 64 + 10
// = 202.
int32_t RegionMap::RegionAt(int32_t x, int32_t y) {
  const Point p{int16_t(x), int16_t(y)};
  if (!maskImage || !ContainsPoint(&p)) return 0;
  const int32_t col = x - rect.left;
  const int32_t row = y - rect.top;
  if (col >= maskImage->width || row >= maskImage->height) return 0;
  uint8_t* pixels = nullptr;
  int32_t pitch = 0;
  if (!maskImage->Lock(&pixels, &pitch)) return 0;
  const int32_t region = pixels ? pixels[row * pitch + col * int32_t(maskImage->bytesPerPixel)] : 0;
  maskImage->Unlock();
  return region;
}

// Pressing the current region again deselects it unless the map is latched. Another region
// replaces it, and is entered at once only with selectOnPress; otherwise it is merely pressed, and
// OnMouseUp decides.
void RegionMap::SelectRegion(int32_t n) {
  if (n == currentRegion) {
    if (latched || n == 0) return;
    currentRegion = pressedRegion = 0;
    LeaveRegion(n);
    return;
  }
  if (n == 0) return;
  if (currentRegion != 0) LeaveRegion(currentRegion);
  pressedRegion = currentRegion = n;
  if (selectOnPress) EnterRegion(n);
}

void RegionMap::ClearRegion() {
  const int32_t old = currentRegion;
  // Both fields are zeroed before LeaveRegion because an override may post the very message that
  // leads back here, as the category filter does with 2022. The nested call then finds 0 and
  // stops.
  pressedRegion = currentRegion = 0;
  if (old != 0) LeaveRegion(old);
}

bool RegionMap::OnMouseDown(int16_t x, int16_t y) {
  const int32_t r = RegionAt(x, y);
  if (r == 0) return false;
  SelectRegion(r);
  if (selectOnPress) return true;
  // Taking the focus is needed only by maps that follow the press through moves and release; those
  // that select on press are finished already.
  FocusWidget = this;
  Invalidate();
  return true;
}

// While the button is held, pressedRegion remembers where the press began and currentRegion equals
// it only while the pointer is over that region. Sliding off therefore restores the normal
// picture, and sliding back shows the region again.
bool RegionMap::OnMouseMove(int16_t x, int16_t y) {
  if (selectOnPress || pressedRegion == 0) return false;
  const bool over = RegionAt(x, y) == pressedRegion;
  if (over && currentRegion != pressedRegion) {
    currentRegion = pressedRegion;
    Invalidate();
  } else if (!over && currentRegion == pressedRegion) {
    currentRegion = 0;
    Invalidate();
  }
  return false;
}

// The region is entered only if the release happens over the region that was pressed, so a press
// can be cancelled by dragging away.
bool RegionMap::OnMouseUp(int16_t x, int16_t y) {
  if (selectOnPress || pressedRegion == 0) return false;
  if (FocusWidget == this) FocusWidget = nullptr;
  // This is cleared before EnterRegion because RegionMenu reads it there to tell a release from a
  // press or a move.
  currentRegion = 0;
  if (RegionAt(x, y) == pressedRegion) EnterRegion(pressedRegion);
  pressedRegion = 0;
  return true;
}

// The help mode decides the topic. The category and item modes send a fixed topic and put the
// region number itself in the data pointer, so the receiver must not dereference it.
bool RegionMap::OnHelpClick(int16_t x, int16_t y) {
  if (helpMode == RegionHelp::kNone) return Widget::OnHelpClick(x, y);
  const int32_t r = RegionAt(x, y);
  if (r == 0) return false;
  intptr_t param = 0;
  void* data = nullptr;
  switch (helpMode) {
    case RegionHelp::kTwoRegion: param = r == 1 ? 2023 : 2024; break;
    case RegionHelp::kOneTopic: param = 2020; break;
    case RegionHelp::kCategory: param = 2021; data = reinterpret_cast<void*>(intptr_t(r)); break;
    case RegionHelp::kItem: param = 2003; data = reinterpret_cast<void*>(intptr_t(r)); break;
    case RegionHelp::kNone: break;
  }
  PostControlMessage(30001, param, data);
  return true;
}

// The current region's image is drawn in place of the normal one, not on top of it. LoadResources
// has to run first, as it gives regionImages the length that the index relies on.
void RegionMap::Paint(Canvas* canvas, const UiRect* clip) {
  if (!enabled) return;
  LoadResources();
  Surface* image = normalImage;
  if (currentRegion >= 1 && currentRegion <= regionCount) image = regionImages[size_t(currentRegion - 1)];
  if (image) image->DrawTo(canvas, rect.left, rect.top, clip);
}

// The view menu.

RegionMenu::RegionMenu(const UiRect& r) : RegionMap(kViewMenuDescription, r) {}

// A result of 0 means the region has no menu entry, and EnterRegion and LeaveRegion then do
// nothing.
int32_t RegionMenu::MenuId(int32_t region) {
  static constexpr int32_t kIds[4] = {2016, 2017, 2014, 2011};
  return region >= 1 && region <= 4 ? kIds[region - 1] : 0;
}

void RegionMenu::EnterRegion(int32_t n) {
  const int32_t id = MenuId(n);
  if (id == 0) return;
  if (id == 2011)
    PlayControlSound(kMenuResetSound);
  else
    PlayControlSound(currentRegion != 0 ? kMenuHighlightSound : kMenuClickSound);
  PostControlMessage(id, 0);
  Invalidate();
}

void RegionMenu::LeaveRegion(int32_t n) {
  const int32_t id = MenuId(n);
  if (id == 0) return;
  // Leaving posts the same id as entering, with the same parameter, so the message alone does not
  // tell the two apart.
  PostControlMessage(id, 0);
  Invalidate();
  if (id != 2011) {
    StopControlSound(kMenuHighlightSound);
    PlayControlSound(kMenuClickSound);
  }
}

// The base class shows the result of a move only through currentRegion, so it is compared before
// and after. Sliding off region 2 calls LeaveRegion(2), and sliding back calls EnterRegion(2).
bool RegionMenu::OnMouseMove(int16_t x, int16_t y) {
  const int32_t old = currentRegion;
  const bool handled = RegionMap::OnMouseMove(x, y);
  if (currentRegion != old) {
    if (currentRegion == 0 && old >= 1 && old <= 4)
      LeaveRegion(old);
    else if (currentRegion < 5)
      EnterRegion(currentRegion);
  }
  return handled;
}

bool RegionMenu::OnMouseDown(int16_t x, int16_t y) {
  const bool handled = RegionMap::OnMouseDown(x, y);
  // Without selectOnPress the base class holds EnterRegion back until the release, so the menu
  // calls it here to respond to the press as well.
  if (currentRegion >= 1 && currentRegion <= 4) EnterRegion(currentRegion);
  return handled;
}

bool RegionMenu::OnHelpClick(int16_t, int16_t) {
  PostControlMessage(30001, 2014);
  return true;
}

bool RegionMenu::HandleMessage(WidgetMessage*) { return false; }

// The category filter.

CategoryFilterMap::CategoryFilterMap(const char* description, const UiRect& r) : RegionMap(description, r) {
  helpMode = RegionHelp::kCategory;
}

// Regions 1 to 6 map to sets of bits that do not overlap and together fill the low ten bits: 394
// is 256 + 128 + 8 + 2, 20 is 16 + 4, and all six add up to 1023. Any other number is passed
// through unchanged.
int32_t CategoryFilterMap::CategoryMask(int32_t region) {
  static constexpr int32_t kMasks[6] = {394, 32, 20, 512, 1, 64};
  return region >= 1 && region <= 6 ? kMasks[region - 1] : region;
}

void CategoryFilterMap::EnterRegion(int32_t n) {
  PlayControlSound(kCategorySelectSound);
  PostControlMessage(2021, CategoryMask(n));
  Invalidate();
}

void CategoryFilterMap::LeaveRegion(int32_t) {
  PostControlMessage(2022, 0);
  Invalidate();
}

bool CategoryFilterMap::HandleMessage(WidgetMessage* m) {
  if (m->id == 2022) ClearRegion();
  return false;
}

// The paint colours.

ItemSelectMap::ItemSelectMap(const UiRect& r) : RegionMap(kPaintColoursDescription, r) { helpMode = RegionHelp::kItem; }

void ItemSelectMap::EnterRegion(int32_t n) {
  PlayControlSound(kPaintSelectSound);
  PostControlMessage(2003, n);
  Invalidate();
}

void ItemSelectMap::LeaveRegion(int32_t) {
  PostControlMessage(2003, 0);
  Invalidate();
}

bool ItemSelectMap::HandleMessage(WidgetMessage* m) {
  // The parameter must be 0 because EnterRegion posts the same id with a region number, which must
  // not clear the selection it has just made.
  if (m->id == 2003 && m->param == 0 && currentRegion != 0) ClearRegion();
  return false;
}
