/*
 * Answers a help click by sending the area's id onward.
 */
#include "gui/click_area.h"

#include "gui/screen_base.h"

bool ClickArea::OnHelpClick(int16_t, int16_t) {
  WidgetMessage message{kHelpClickMessage, id, nullptr, nullptr};
  message.Send();
  return true;
}
