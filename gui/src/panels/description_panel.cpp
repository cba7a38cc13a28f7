/*
 * Fills a panel with controls described in a text file: the first token of a line picks the kind
 * of control and the tokens after it are its fields. LoadFile walks the lines, BuildControl makes
 * a widget from each known keyword, and the panel keeps them as children. The field helpers take
 * their tokens from one shared reader, so the order of their calls is the order of the fields in
 * the file.
 */
#include "gui/description_panel.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "gui/buttons.h"
#include "gui/control_builders.h"
#include "gui/radio_group.h"
#include "gui/screen_base.h"
#include "gui/screen_keywords.h"
#include "platform/text_reader.h"
#include "../screens/definition_fields.h"

namespace {

// A token through the string table, then read as a decimal integer (0 when it
// is none), held to the int32 range.
int32_t LookedUpNumber(TextReader* r, KeyValueTable* strings) {
  const std::string text = LookupText(r->NextToken(), strings);
  // strtoll stops at its own limits on overflow, so a very long number still ends at the int32
  // bound after the clamp.
  const long long v = std::strtoll(text.c_str(), nullptr, 10);
  return int32_t(std::clamp<long long>(v, INT32_MIN, INT32_MAX));
}

int16_t LookedUpCoordinate(TextReader* r, KeyValueTable* strings) {
  // Clamping before the cast turns 40000 into 32767; the bare cast would wrap it to a negative
  // coordinate.
  return int16_t(std::clamp<int32_t>(LookedUpNumber(r, strings), INT16_MIN, INT16_MAX));
}

UiRect LookedUpRect(TextReader* r, KeyValueTable* strings) {
  UiRect rect{};
  // Each call consumes one token. Separate statements fix the order left, top, right, bottom.
  rect.left = LookedUpCoordinate(r, strings);
  rect.top = LookedUpCoordinate(r, strings);
  rect.right = LookedUpCoordinate(r, strings);
  rect.bottom = LookedUpCoordinate(r, strings);
  return rect;
}

// The fields shared by push buttons and radio buttons.
struct ButtonFields {
  UiRect rect;
  int32_t id;
  std::string normal, release, pressed, press;
};

ButtonFields ReadButtonFields(TextReader* r, KeyValueTable* strings) {
  ButtonFields f;
  f.rect = LookedUpRect(r, strings);
  f.id = LookedUpNumber(r, strings);
  f.normal = LookupText(r->NextToken(), strings);
  // The release and press fields are used as written, while the normal and pressed fields go
  // through the string table.
  f.release = r->NextToken();
  f.pressed = LookupText(r->NextToken(), strings);
  f.press = r->NextToken();
  return f;
}

}  // namespace

DescriptionPanel::DescriptionPanel(const UiRect& rect, int32_t helpId, const char* name, KeyValueTable* strings)
    : ContainerWidget(rect), strings(strings), helpId(helpId) {
  fileName.AssignCStr(name);
  if (children.empty()) LoadFile(name);
}

void DescriptionPanel::LoadFile(const char* name) {
  if (!name) return;
  TextReader reader;
  reader.Open(name);
  while (reader.NextLine()) {
    const std::string keyword = reader.NextToken();
    // Lines with an unknown keyword give null and are skipped. Adding at the front puts controls
    // from later lines first in the list, so OnHelpClick tries them first where controls overlap.
    if (Widget* control = BuildControl(keyword.c_str(), &reader)) children.push_front(control);
  }
  Invalidate();
}

Widget* DescriptionPanel::BuildControl(const char* keyword, TextReader* reader) {
  switch (FindKeyword(keyword, kDescriptionKeywordWords, kDescriptionKeywordCount)) {
    case kDescriptionRadioGroup: {
      auto* group = new RadioGroup(LookedUpRect(reader, strings));
      const int32_t count = ReadInt(reader);
      // Each button of the group stands on a line of its own below the group's line, and those
      // lines are consumed here, so LoadFile does not see them as controls. If the file ends early
      // the group just has fewer buttons than count says.
      for (int32_t i = 0; i < count && reader->NextLine(); ++i) {
        const ButtonFields f = ReadButtonFields(reader, strings);
        group->CreateButton(f.rect, f.normal.c_str(), f.release.c_str(), f.pressed.c_str(), f.press.c_str(), f.id);
      }
      return group;
    }
    case kDescriptionPushButton: {
      const ButtonFields f = ReadButtonFields(reader, strings);
      return new PushButton(f.rect, f.normal.c_str(), f.release.c_str(), f.pressed.c_str(), f.press.c_str(), f.id,
                            false);
    }
    // The same fields as the screen definitions' frame boxes and click areas.
    case kDescriptionFrameBox:
      return BuildFrameBox(reader, strings);
    case kDescriptionClickArea:
      return BuildClickArea(reader, strings);
    default:
      return nullptr;
  }
}

// The first child under the point answers alone, even when it returns false. Only a click outside
// the children sends the panel's own helpId.
bool DescriptionPanel::OnHelpClick(int16_t x, int16_t y) {
  const Point p{x, y};
  for (Widget* child : children)
    if (child->ContainsPoint(&p)) return child->OnHelpClick(x, y);
  WidgetMessage message{kHelpClickMessage, helpId, nullptr, nullptr};
  message.Send();
  return true;
}
