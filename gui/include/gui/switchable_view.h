// The workshop's selection panel: in one place, one at a time, the category
// filter map, the paint-colour map or a transition animation between them,
// switched by 2023 to 2026; it also carries out the random design (2027) once
// the player agrees to lose the current one.
#pragma once
#include <cstdint>

#include "gui/widget_wrapper.h"

class SwitchableView : public WidgetWrapper {
 public:
  // 0 category map, 1 paint map, 2 toward the paint map, 3 toward the category map.
  int32_t mode = 0;
  int32_t designKind = 1;
  bool randomConfirmed = false;

  explicit SwitchableView(const UiRect& rect);

  // Replaces the child. A child whose own call is still running is deleted
  // after the frame (the deferred-deletion list).
  void SetMode(int32_t m);
  bool HandleMessage(WidgetMessage* message) override;
  void Update(float seconds) override;

 private:
  int32_t childCalls = 0;  // calls into the child still running
  void RandomDesign();
};
