// A screen whose widgets slide up from the bottom of the display over a
// captured backdrop, rest while the player works with them (the panel widget
// baked into the background), then slide down again; the screen ends once
// they are out. Esc finishes a slide at the next update.
#pragma once
#include <cstdint>

#include "gui/screen_base.h"

class Surface;

struct PanelSlide {
  float speed;          // pixels per second
  float escSlideTime;   // the slide time Esc jumps to
  const char* sound;    // looped while sliding in, faded while sliding out
  float soundStartVolume;
};

class SlidingPanelScreen : public ScreenBase {
 public:
  Surface* backdrop;
  Widget* panel = nullptr;
  float slideTime = 0.0f;
  float slideSpeed = 0.0f;  // pixels per second: < 0 sliding in, > 0 out, 0 at rest

  // The backdrop is the caller's.
  SlidingPanelScreen(const char* definition_name, Surface* backdrop_image, const PanelSlide& slide);
  ~SlidingPanelScreen() override;

  void Update(float seconds) override;
  using ScreenBase::Update;
  bool OnKey(uint8_t code, int32_t repeat) override;
  bool OnMouseDown(int16_t x, int16_t y) override;
  void LoadResources() override;
  void ReleaseResources() override;

 protected:
  // The widgets start below the display and begin to slide in.
  void StartSlideIn();
  // The backdrop is restored under the widgets, which slide out.
  void SlideOut();
  // Called once the widgets are in place.
  virtual void OnSlidIn() {}
  // Deletes every widget (the baked panel too); the fields that point at
  // them are the subclass's to clear.
  void DropAllWidgets();

 private:
  void MoveWidgetsTo(int32_t y);
  PanelSlide slide_;
  bool panelBaked_ = false;  // the panel is drawn into the background and out of the child list
};
