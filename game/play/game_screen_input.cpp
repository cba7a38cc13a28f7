// The game screen's keys and pointer: the pause, Esc, the items without an
// icon, the cursor while the machine stands still and help on the 3D view.
#include <cmath>

#include "engine/engine_state.h"
#include "engine/game_object.h"
#include "engine/items.h"
#include "engine/world.h"
#include "game/game_engine.h"
#include "game/game_screen.h"
#include "game/missions.h"
#include "gui/display_manager.h"
#include "play/play_tuning.h"

namespace {

// Turns keys and mouse events into pausing, skipping dialogue, using items and changing the
// cursor. OnKey offers a key to the base screen first and acts on the rest only while a level
// runs. The mouse methods pass each event to the base screen and return its answer.
constexpr uint8_t kPauseKey = 1;
constexpr uint8_t kEscape = 27;

}  // namespace

bool GameScreen::OnKey(uint8_t code, int32_t repeat) {
  if (ScreenBase::OnKey(code, repeat)) return true;
  if (eng_level_state == 0) return false;
  switch (code) {
    case kPauseKey:
    case 'P':
    case 'p':
      SceneGoToAndReturn(new PauseBox());
      break;
    // Escape leaves the lead-in altogether; in other missions it only cuts the dialogue short, and
    // only if skipAllowed is set.
    case kEscape:
      if (MissionState() == kMissionLeadIn)
        SceneRequestSwitch();
      else if (skipAllowed)
        StopDialogue();
      break;
    case '*':
    case 'H':
    case 'h':
      UseIconlessItems();
      break;
    default:
      return false;
  }
  return true;
}

// Covers the usable items that the inventory bar cannot offer, since the bar lists only kinds with
// an icon. One key press uses all enabled ones in turn.
void GameScreen::UseIconlessItems() {
  GameObject* player = world_current ? world_current->player : nullptr;
  if (!player) return;
  for (int32_t k = 0; k < ITEM_KIND_COUNT; ++k) {
    const ItemKind* kind = attr_kind(k);
    if (kind && (kind->kind_flags & kItemUsable) && !(kind->kind_flags & kItemHasIcon) && attr_is_enabled(player, k))
      attr_use(player, k);
  }
}

bool GameScreen::OnMouseMove(int16_t x, int16_t y) {
  const bool handled = ScreenBase::OnMouseMove(x, y);
  const int32_t shape = CurrentCursorShape();
  const GameObject* player = world_current ? world_current->player : nullptr;
  // Any other shape goes back to the arrow or the help cursor once the player stands still. Here z
  // counts too, unlike in Frame. In pointer mode the hidden cursor is left alone.
  if (!pointerMode && shape != kCursorArrow && shape != kCursorHelp && player) {
    const Vec3& v = player->phys.velocity;
    float speed = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    if (std::fabs(speed) < kSmallSpeed) speed = 0.0f;
    if (speed == 0.0f) SetCursorShape(helpPointerMode ? kCursorHelp : kCursorArrow);
  }
  Invalidate();
  return handled;
}

bool GameScreen::OnMouseUp(int16_t x, int16_t y) {
  // A click counts as a question about the 3D view only if no widget was picked for help.
  if (helpPointerMode && !helpPickedWidget && fullView.Contains(Point{x, y}))
    WidgetMessage{kHelpClickMessage, kViewHelpId, nullptr, nullptr}.Send();
  return ScreenBase::OnMouseUp(x, y);
}
