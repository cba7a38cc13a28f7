// Radio groups and their buttons.
#include "gui/radio_group.h"

RadioButton::RadioButton(RadioGroup* g, const UiRect& r, const char* normal_image, const char* release_sound,
                         const char* pressed_image, const char* press_sound, int32_t message_id)
    : PushButton(r, normal_image, release_sound, pressed_image, press_sound, message_id, true), group(g) {}

// The early return makes a repeated call harmless, and pressedLook is set before the group is
// told, so the group sees a button that is already down.
void RadioButton::Select() {
  if (pressedLook) return;
  tracking = false;
  pressedLook = true;
  if (group) group->SetSelected(this);
  Invalidate();
}

void RadioButton::Deselect() {
  tracking = false;
  pressedLook = false;
  Invalidate();
}

// A button that is already down ignores the press, so a click cannot switch the whole group off.
// The group hears of the press only if the base class really put the button down.
bool RadioButton::OnMouseDown(int16_t x, int16_t y) {
  if (pressedLook) return false;
  const bool handled = PushButton::OnMouseDown(x, y);
  if (pressedLook && group) group->SetSelected(this);
  return handled;
}

RadioGroup::RadioGroup(const UiRect& r) : ContainerWidget(r) {}

void RadioGroup::AddButton(RadioButton* button) {
  if (!button) return;
  // This test has to come before AddChild, because afterwards the group is no longer empty and no
  // button would start out selected.
  if (children.empty()) button->Select();
  AddChild(button);
}

RadioButton* RadioGroup::CreateButton(const UiRect& r, const char* normal_image, const char* release_sound,
                                      const char* pressed_image, const char* press_sound, int32_t message_id) {
  auto* button = new RadioButton(this, r, normal_image, release_sound, pressed_image, press_sound, message_id);
  AddButton(button);
  return button;
}

// Choosing the same button again must not release it. Null just forgets the selection and leaves
// the old button's look alone.
void RadioGroup::SetSelected(RadioButton* button) {
  if (button && button != selected && selected) selected->Deselect();
  selected = button;
}
