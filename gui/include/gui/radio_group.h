// Exclusive choices: a group of toggle buttons of which exactly one is
// selected once the group has a button. Pressing another button selects it
// and posts its id before the previous one is turned off.
#pragma once
#include <cstdint>

#include "gui/buttons.h"
#include "gui/widget.h"

class RadioGroup;

// Its pressed look is its selected state.
class RadioButton : public PushButton {
 public:
  RadioGroup* group;

  RadioButton(RadioGroup* group, const UiRect& rect, const char* normal_image, const char* release_sound,
              const char* pressed_image, const char* press_sound, int32_t message_id);

  // Silent: no sound, no message.
  void Select();
  void Deselect();
  // A press on the selected button does nothing and is not handled.
  bool OnMouseDown(int16_t x, int16_t y) override;
};

class RadioGroup : public ContainerWidget {
 public:
  RadioButton* selected = nullptr;

  explicit RadioGroup(const UiRect& rect);
  // The first button is selected silently; null is ignored.
  void AddButton(RadioButton* button);
  RadioButton* CreateButton(const UiRect& rect, const char* normal_image, const char* release_sound,
                            const char* pressed_image, const char* press_sound, int32_t message_id);
  // Deselects the former selection when another button is given; null
  // forgets the selection without deselecting.
  void SetSelected(RadioButton* button);
};
