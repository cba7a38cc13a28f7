/*
 * Shows the title screen by fading it in, holding it and fading it out through a screen overlay
 * applied to the palette. Update moves through the three states by elapsed time and asks for the
 * scene switch at the end; Escape asks for it at once. Enter creates the overlay and Leave gives
 * it back.
 */
#include "front/front_tuning.h"
#include "g3d/color_map.h"
#include "game/startup_sequence.h"
#include "gui/display_manager.h"
#include "platform/screen_overlays.h"

namespace {

constexpr uint8_t kEscape = 27;

// The overlays over the shown palette.
void ApplyOverlays() {
  if (const ColorMap* map = DisplayColorMap()) ScreenOverlaysApply(map->palette);
}

}  // namespace

VideoScreen::VideoScreen() : ScreenBase(kTitleDefinition, nullptr) {}

void VideoScreen::Enter() {
  ScreenBase::Enter();
  SetCursorShape(0);
  DisplayClear();
  fadeOverlay = ScreenOverlayCreate(1);
  ScreenOverlaySetLevel(fadeOverlay, 0.0f);
  ApplyOverlays();
}

void VideoScreen::Update(float seconds) {
  elapsed += seconds;
  float level = 1.0f;
  // Holds the state from the start of the call, so a fade in that ends here is not tested for the
  // end of the hold until the next Update.
  const uint32_t state = fadeState;
  if (state == kFadingIn) {
    if (elapsed >= kTitleFadeInSeconds) {
      fadeState = kHolding;
      // The time past the end is carried into the next state, so a long frame does not stretch the
      // sequence.
      elapsed -= kTitleFadeInSeconds;
    } else {
      level = elapsed / kTitleFadeInSeconds;
    }
  }
  if (state == kHolding && elapsed >= kTitleHoldSeconds) {
    fadeState = kFadingOut;
    elapsed -= kTitleHoldSeconds;
  }
  if (fadeState == kFadingOut) {
    if (elapsed >= kTitleHoldSeconds) {
      SceneRequestSwitch();
      level = 0.0f;
    } else {
      level = 1.0f - elapsed / kTitleHoldSeconds;
    }
  }
  ScreenOverlaySetLevel(fadeOverlay, level);
  ApplyOverlays();
  ScreenBase::Update(seconds);
}

bool VideoScreen::OnKey(uint8_t code, int32_t repeat) {
  if (code == kEscape) SceneRequestSwitch();
  return ScreenBase::OnKey(code, repeat);
}

void VideoScreen::Leave() {
  ScreenBase::Leave();
  DisplayClear();
  DisplayPresent();
  DisplayClear();
  // Back to full level only after the cleared display is presented, so the title does not flash up
  // again. It is applied before the removal because nothing applies the overlays afterwards.
  ScreenOverlaySetLevel(fadeOverlay, 1.0f);
  ApplyOverlays();
  ScreenOverlayRemove(fadeOverlay);
  fadeOverlay = -1;
}
