// Builders of the control keywords of screen definition files.
#include "gui/control_builders.h"

#include <string>

#include "gui/click_area.h"
#include "gui/frame_box.h"
#include "gui/image_widgets.h"
#include "gui/radio_group.h"
#include "gui/value_controls.h"
#include "platform/text_reader.h"
#include "../screens/definition_fields.h"

namespace {

int32_t ReadIntForm2(TextReader* r) {
  int32_t v = 0;
  r->ReadIntForm2(&v);
  return v;
}

}  // namespace

Widget* BuildImageWidget(TextReader* r, KeyValueTable*) {
  const UiRect rect = ReadRect(r);
  const std::string image = r->NextToken();
  return new ImageWidget(rect, image.c_str());
}

// The gauge starts full, at 1.0, since the definition holds no value for it.
Widget* BuildImageGauge(TextReader* r, KeyValueTable*) {
  const UiRect rect = ReadRect(r);
  const std::string fill = r->NextToken(), highlight = r->NextToken();
  const int32_t help = ReadInt(r);
  return new ImageGauge(rect, fill.c_str(), highlight.c_str(), help, 1.0f);
}

// Each button has a line of its own after the group's line. If the input ends early, the group
// keeps the buttons read so far, and a count of zero or less gives an empty group.
Widget* BuildRadioGroup(TextReader* r, KeyValueTable*) {
  auto* group = new RadioGroup(ReadRect(r));
  const int32_t count = ReadInt(r);
  for (int32_t i = 0; i < count && r->NextLine(); ++i) {
    const UiRect rect = ReadRect(r);
    const int32_t id = ReadInt(r);
    // Tokens are read in separate declarations because these run in written order, while the
    // arguments of one call may be evaluated in any order and would mix up the fields.
    const std::string normal = r->NextToken(), release = r->NextToken();
    const std::string pressed = r->NextToken(), press = r->NextToken();
    group->CreateButton(rect, normal.c_str(), release.c_str(), pressed.c_str(), press.c_str(), id);
  }
  return group;
}

Widget* BuildFrameBox(TextReader* r, KeyValueTable*) {
  const UiRect rect = ReadRect(r);
  const int32_t colour = ReadInt(r);
  const int32_t thickness = ReadInt(r);
  // Only the low byte of each number is kept: 300 becomes 44.
  return new FrameBox(rect, uint8_t(colour & 0xFF), uint8_t(thickness & 0xFF));
}

Widget* BuildClickArea(TextReader* r, KeyValueTable*) {
  const UiRect rect = ReadRect(r);
  return new ClickArea(rect, ReadInt(r));
}

Widget* BuildSlider(TextReader* r, KeyValueTable*) {
  const UiRect rect = ReadRect(r);
  // The ids come in the order value, towards the minimum, towards the maximum, matching the Slider
  // constructor. The two ends of the range are read in the reader's other integer form.
  const int32_t value_id = ReadInt(r), down_id = ReadInt(r), up_id = ReadInt(r);
  const int32_t minimum = ReadIntForm2(r), maximum = ReadIntForm2(r);
  const std::string track = r->NextToken(), thumb = r->NextToken();
  return new Slider(rect, value_id, down_id, up_id, minimum, maximum, track.c_str(), thumb.c_str());
}

Widget* MakeDelayedAction(Widget* inner, float show_delay, float hide_time) {
  return new DelayedAction(inner, show_delay, hide_time);
}
