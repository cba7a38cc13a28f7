/*
 * Shows the texts of one part type: its name, description, grade, further names, weight and one
 * property. A hover message selects the type, Show formats the values that depend on it, and Paint
 * lays everything out from the fonts' line heights. The captions are looked up once at
 * construction, the values again with each new type.
 */
#include "game/item_text_panel.h"

#include <algorithm>

#include "front/front_tuning.h"
#include "game/catalogue_grid.h"
#include "game/part.h"
#include "game/part_type.h"
#include "game/value_format.h"
#include "gui/draw2d.h"
#include "gui/screen_base.h"

namespace {

// Indexed by the type's grade, so the order of the keys matters.
constexpr const char* kGradeKeys[] = {"item_grade_0", "item_grade_1", "item_grade_2",
                                      "item_grade_3", "item_grade_4", "item_grade_5"};
constexpr int32_t kGradeKeyCount = int32_t(sizeof kGradeKeys / sizeof kGradeKeys[0]);

const char* T(const char* key) { return LookupText(key, nullptr); }

// A missing or empty name gives no font, and Paint then draws nothing at all, because it needs
// both fonts.
Font* OpenFont(const char* name) { return name && *name ? new Font(name) : nullptr; }

bool Usable(const Font* font) { return font && !font->Empty(); }

UiRect Box(int32_t left, int32_t top, int32_t right, int32_t bottom) {
  return {int16_t(left), int16_t(top), int16_t(right), int16_t(bottom)};
}

}  // namespace

ItemTextPanel::ItemTextPanel(const UiRect& r, const char* title_font, uint8_t title_colour, const char* body_font,
                             uint8_t body_colour)
    : Widget(r),
      titleFont(OpenFont(title_font)),
      titleColour(title_colour),
      bodyFont(OpenFont(body_font)),
      bodyColour(body_colour),
      gradeCaption(T("item_grade")),
      weightCaption(T("item_weight")),
      propertyCaption(T("item_heavy")) {}

// The panel owns both fonts; either may be null, which delete accepts.
ItemTextPanel::~ItemTextPanel() {
  delete titleFont;
  delete bodyFont;
}

// With a null type the old value texts stay in place, but they are not shown since Paint stops
// when no type is current.
void ItemTextPanel::Show(PartType* type) {
  current = type;
  if (type) {
    FormatRealValue(weightText, sizeof weightText, T("item_weight_format"),
                    type->weight < kItemWeightDecimalsBelow ? 1 : 0, type->weight);
    propertyText = T(type->flags & kPartFlagHeavy ? "item_heavy_yes" : "item_heavy_no");
    // Grades past the last key show the last one, so a grade of 9 reads as item_grade_5.
    gradeText = T(kGradeKeys[std::min<int32_t>(type->grade, kGradeKeyCount - 1)]);
  }
  Invalidate();
}

bool ItemTextPanel::HandleMessage(WidgetMessage* message) {
  if (message->id != kMsgTypeHovered) return false;
  // Without a type the message's data is the part whose type is meant; a
  // missing part, or one without a type, leaves no type current.
  auto* type = reinterpret_cast<PartType*>(message->param);
  if (!type && message->data) type = static_cast<Part*>(message->data)->type;
  // Repeated hovers over the same type skip the formatting and the repaint.
  if (type != current) Show(type);
  return false;
}

bool ItemTextPanel::OnHelpClick(int16_t, int16_t) {
  WidgetMessage help = {30001, 31001, nullptr, nullptr};
  help.Send();
  return true;
}

// The upper blocks are stacked downwards, each starting from the bottom of the one before, while
// the weight and property row hangs from the lower edge. A change to one block's height therefore
// shifts those under it but not that last row.
void ItemTextPanel::Paint(Canvas* canvas, const UiRect* clip) {
  if (!current || !Usable(titleFont) || !Usable(bodyFont)) return;
  const int32_t h1 = titleFont->LineHeight(), h2 = bodyFont->LineHeight();
  const int32_t left = rect.left + 2, top = rect.top + 2, right = rect.right - 2, bottom = rect.bottom - 2;

  // Room for two title lines: with rect.top at 0 and a line height of 12, the box runs from 2 to
  // 26.
  UiRect box = Box(left, top, right, top + 2 * h1);
  DrawTextAligned(canvas, *titleFont, &box, current->displayName.text ? current->displayName.text : "", titleColour,
                  clip, 0);
  const int32_t first_line = box.bottom;
  DrawLine(canvas, {int16_t(left), int16_t(first_line)}, {int16_t(right - 1), int16_t(first_line)}, titleColour,
           clip);

  box = Box(left + 5, first_line + 2, right, first_line + 2 + 4 * h2);
  DrawTextAligned(canvas, *bodyFont, &box, current->description.text ? current->description.text : "", bodyColour,
                  clip, 0);

  box = Box(left, box.bottom, right, box.bottom + h1);
  DrawTextAligned(canvas, *titleFont, &box, gradeCaption, titleColour, clip, 0);
  // Caption and value share one box and differ in the alignment argument, so a long value can run
  // into its caption.
  DrawTextAligned(canvas, *bodyFont, &box, gradeText, bodyColour, clip, 2);
  const int32_t second_line = box.bottom;
  DrawLine(canvas, {int16_t(left), int16_t(second_line)}, {int16_t(right - 1), int16_t(second_line)}, titleColour,
           clip);

  // The further lines share a band three lines high.
  UiRect band = Box(rect.left + 5, second_line + 2, rect.right, second_line + 2 + 3 * h2);
  band.Intersect(*clip);
  int32_t y = second_line + 2;
  // The loop walks the whole list, but the band cuts off whatever lies below three lines: the
  // fourth row starts exactly at the band's bottom. Each row is clipped to the band rather than to
  // `clip`.
  for (StringListNode* line = current->furtherNames.First(); line; line = line->next, y += h2) {
    UiRect row = Box(rect.left + 5, y, rect.right, y + h2);
    DrawTextAligned(canvas, *bodyFont, &row, line->text.text ? line->text.text : "", bodyColour, &band, 0);
  }

  // The bottom row is split in two. A panel 200 wide at x 0 gives a left half from 2 to 105 and a
  // right one from 107 to 198.
  UiRect half = Box(left, bottom - h1, left + rect.Width() / 2 + 3, bottom);
  DrawTextAligned(canvas, *titleFont, &half, weightCaption, titleColour, clip, 0);
  DrawTextAligned(canvas, *bodyFont, &half, weightText, bodyColour, clip, 2);
  half = Box(half.right + 2, bottom - h1, right, bottom);
  DrawTextAligned(canvas, *titleFont, &half, propertyCaption, titleColour, clip, 0);
  DrawTextAligned(canvas, *bodyFont, &half, propertyText, bodyColour, clip, 2);
}
