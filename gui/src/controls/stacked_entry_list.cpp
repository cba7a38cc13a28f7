// The stacked entry list and its cards.
#include "gui/stacked_entry_list.h"

#include <algorithm>
#include <string>

#include "control_sound.h"
#include "gui/display_manager.h"
#include "gui/gui_tuning.h"
#include "gui/image_file.h"
#include "gui/screen_base.h"
#include "platform/text_reader.h"
#include "../screens/definition_fields.h"

namespace {

// The step is limited to the distance left, so the result never passes the target: from 10 towards
// 100, a step of 30 gives 40 and a step of 200 gives 100. It works the same way backwards.
int16_t StepTowards(int16_t from, int16_t to, int32_t step) {
  return int16_t(from + std::clamp(int32_t(to) - from, -step, step));
}

}  // namespace

// The card takes over the image and deletes it in the destructor. An image sets the card's size,
// and the page is fitted inside it: with 200 by 150, a caption height of 20 and a margin of 4, the
// page covers 4, 20 to 196, 146.
StackedEntry::StackedEntry(Widget* page, Surface* image_surface, const char* caption_text, const char* caption_font,
                           uint8_t caption_colour, int32_t caption_height, int32_t inset)
    : WidgetWrapper(page),
      captionColour(caption_colour),
      image(image_surface),
      captionHeight(caption_height),
      margin(inset) {
  if (caption_font && *caption_font) captionFont = new Font(caption_font);
  caption.AssignCStr(caption_text);
  if (image) rect = UiRect{0, 0, int16_t(image->width), int16_t(image->height)};
  if (child)
    child->rect = UiRect{int16_t(rect.left + margin), int16_t(rect.top + captionHeight),
                         int16_t(rect.right - margin), int16_t(rect.bottom - margin)};
  // Start and target both equal the present position, so a new card is at rest.
  glideStart = glideTarget = Point{rect.left, rect.top};
}

StackedEntry::~StackedEntry() {
  delete captionFont;
  delete image;
}

// The glide starts from where the card is now, so a new target given in mid-glide causes no jump.
void StackedEntry::SetTarget(Point target) {
  glideStart = Point{rect.left, rect.top};
  glideTarget = target;
  glideElapsed = 0.0f;
}

// The target moves along with the card; otherwise the next Update would glide it back to the old
// one.
void StackedEntry::PlaceAt(Point position) {
  MoveBy(position.x - rect.left, position.y - rect.top);
  glideStart = glideTarget = position;
  glideElapsed = 0.0f;
}

void StackedEntry::Update(float seconds) {
  if (rect.left != glideTarget.x || rect.top != glideTarget.y) {
    glideElapsed += seconds;
    // The position is worked out from the start and the total time, not added up frame by frame,
    // so fractions of a pixel lost in rounding do not build up.
    const int32_t step = int32_t(glideElapsed * kStackedGlidePixelsPerSecond);
    const int16_t x = StepTowards(glideStart.x, glideTarget.x, step);
    const int16_t y = StepTowards(glideStart.y, glideTarget.y, step);
    // Invalidating before and after the move marks both the place the card leaves and the one it
    // reaches.
    Invalidate();
    MoveBy(x - rect.left, y - rect.top);
    Invalidate();
  }
  WidgetWrapper::Update(seconds);
}

void StackedEntry::Paint(Canvas* canvas, const UiRect* clip) {
  LoadResources();
  if (image) image->DrawTo(canvas, rect.left, rect.top, clip);
  if (caption.length > 0 && captionFont && !captionFont->Empty()) {
    // The text line is centred in the caption strip and raised by one pixel. With a caption height
    // of 20, a line height of 12 and a baseline of 10, the pen is 10 + 4 - 1 = 13 below the top.
    const Point pen{int16_t(rect.left + 3),
                    int16_t(rect.top + captionFont->Baseline() + (captionHeight - captionFont->LineHeight()) / 2 - 1)};
    DrawTextLine(canvas, *captionFont, &pen, caption.text, captionColour, clip);
  }
  if (child) child->Draw(canvas, clip);
}

StackedEntryList::StackedEntryList(const UiRect& r) : Widget(r) {}

StackedEntryList::~StackedEntryList() {
  for (StackedEntry* e : entries) {
    e->ReleaseResources();
    delete e;
  }
}

// Adding a card puts them all back at the top without a glide, each lower than the one before by
// that one's caption height: with captions of 20, the third starts at 40. The new card becomes the
// current one, and the list owns it from then on.
StackedEntry* StackedEntryList::AddEntry(Widget* page, const char* image_name, const char* caption,
                                         const char* caption_font, uint8_t caption_colour, int32_t caption_height,
                                         int32_t margin) {
  Surface* image = image_name && *image_name ? LoadImage(image_name) : nullptr;
  auto* entry = new StackedEntry(page, image, caption, caption_font, caption_colour, caption_height, margin);
  entries.push_back(entry);
  Point pen{rect.left, rect.top};
  for (StackedEntry* e : entries) {
    e->PlaceAt(pen);
    pen.y = int16_t(pen.y + e->captionHeight);
  }
  current = entry;
  return entry;
}

void StackedEntryList::SelectIndex(int32_t n) {
  if (n < 0 || size_t(n) >= entries.size()) return;
  MakeCurrent(*std::next(entries.begin(), n));
}

// Cards up to and including the chosen one are stacked down from the top, and the later ones up
// from the bottom, which leaves the gap to the chosen page. With four captions of 20 in a list
// from 0 to 300, choosing the second sends the cards to 0, 20, 260 and 280.
void StackedEntryList::MakeCurrent(StackedEntry* entry) {
  if (entry == current) return;
  auto found = std::find(entries.begin(), entries.end(), entry);
  // An entry that is not in the list is refused here. The backward loop below relies on this, as
  // it has no end test and stops only on meeting the entry.
  if (found == entries.end()) return;
  if (current) current->Invalidate();
  Point pen{rect.left, rect.top};
  for (auto it = entries.begin(); it != found; ++it) {
    (*it)->SetTarget(pen);
    pen.y = int16_t(pen.y + (*it)->captionHeight);
  }
  current = entry;
  entry->SetTarget(pen);
  pen.y = rect.bottom;
  for (auto it = entries.rbegin(); *it != entry; ++it) {
    pen.y = int16_t(pen.y - (*it)->captionHeight);
    (*it)->SetTarget(pen);
  }
}

// Only the caption strip counts, not the whole card, because the cards overlap and a lower one
// covers the page of the one above.
StackedEntry* StackedEntryList::CaptionAt(Point p) const {
  for (StackedEntry* e : entries)
    if (e->enabled && e->rect.Contains(p) && p.y - e->rect.top < e->captionHeight) return e;
  return nullptr;
}

bool StackedEntryList::CurrentTakes(Point p) const { return current && current->enabled && current->rect.Contains(p); }

bool StackedEntryList::OnMouseDown(int16_t x, int16_t y) {
  const Point p{x, y};
  if (StackedEntry* taken = CaptionAt(p)) {
    // Clicking the caption of the open card opens the one before it, which closes the clicked
    // card. The first card has none before it, so it stays open, though the sound still plays.
    if (taken == current && taken != entries.front()) taken = *std::prev(std::find(entries.begin(), entries.end(), taken));
    MakeCurrent(taken);
    PlayControlSound(kStackedClickSound);
    return false;
  }
  return CurrentTakes(p) && current->OnMouseDown(x, y);
}

bool StackedEntryList::OnMouseMove(int16_t x, int16_t y) { return CurrentTakes({x, y}) && current->OnMouseMove(x, y); }

bool StackedEntryList::OnMouseUp(int16_t x, int16_t y) { return CurrentTakes({x, y}) && current->OnMouseUp(x, y); }

bool StackedEntryList::OnKey(uint8_t code, int32_t repeat) {
  return current && current->enabled && current->OnKey(code, repeat);
}

void StackedEntryList::Update(float seconds) {
  for (StackedEntry* e : entries)
    if (e->enabled) e->Update(seconds);
}

bool StackedEntryList::OnHelpClick(int16_t x, int16_t y) {
  if (StackedEntry* e = CaptionAt({x, y})) return e->OnHelpClick(x, y);
  return current && current->OnHelpClick(x, y);
}

// The first enabled card to handle the message ends the loop, so later cards do not get it.
bool StackedEntryList::HandleMessage(WidgetMessage* message) {
  for (StackedEntry* e : entries)
    if (e->enabled && e->HandleMessage(message)) return true;
  return false;
}

void StackedEntryList::LoadResources() {
  for (StackedEntry* e : entries) e->LoadResources();
}

void StackedEntryList::ReleaseResources() {
  for (StackedEntry* e : entries) e->ReleaseResources();
}

// Each card is drawn only in the band from its own top to the top of the next card, so overlapping
// cards do not paint over each other, even in mid-glide. The first band starts at the list's top
// and the last ends at its bottom.
void StackedEntryList::Paint(Canvas* canvas, const UiRect* clip) {
  for (auto it = entries.begin(); it != entries.end(); ++it) {
    auto next = std::next(it);
    UiRect band{rect.left, it == entries.begin() ? rect.top : (*it)->rect.top, rect.right,
                next == entries.end() ? rect.bottom : (*next)->rect.top};
    if (clip) band.Intersect(*clip);
    if (band.Width() > 0 && band.Height() > 0) (*it)->Draw(canvas, &band);
  }
}

// The first line gives the rectangle and the number of cards, and each card then takes a line of
// its own. Reading moves the cursor, so the fields must be read in this order; the page's keyword
// comes last and its parser continues from there. Running out of lines ends the list early.
Widget* BuildStackedEntryList(ScreenBase* screen, TextReader* r, KeyValueTable* table) {
  auto* list = new StackedEntryList(ReadRect(r));
  const int32_t count = ReadInt(r);
  for (int32_t i = 0; i < count && r->NextLine(); ++i) {
    const std::string image = r->NextToken(), caption = r->NextToken(), font = r->NextToken();
    const uint8_t colour = uint8_t(ReadInt(r) & 0xFF);
    const int32_t height = ReadInt(r), margin = ReadInt(r);
    const std::string keyword = r->NextToken();
    Widget* page = screen ? screen->ParseKeyword(keyword.c_str(), r) : CreateWidgetFromLine(keyword.c_str(), r, table);
    // A keyword that yields no widget gets a blank page, so the card still exists and the numbers
    // used by SelectIndex stay in step with the file.
    if (!page) page = new Widget();
    list->AddEntry(page, image.c_str(), LookupText(caption.c_str(), table), font.c_str(), colour, height, margin);
  }
  return list;
}
