// A file panel that slides up from the bottom of the display over a captured
// backdrop: a list of files with two scroll buttons and a scroll bar, a name
// field and the panel's frame. The widgets rest while the player works with
// them (the frame baked into the background), then slide down again; the
// screen ends once they are out. Esc finishes a slide at the next update.
// The scroll-button and panel keywords are read here, the rest by each panel.
#pragma once
#include <cstdint>

#include "gui/screen_base.h"

class EventButton;
class ListBox;
class Slider;
class Surface;
class TextEntry;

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
  ListBox* fileList = nullptr;
  Slider* scrollBar = nullptr;
  TextEntry* nameField = nullptr;
  EventButton* scrollButtons[2] = {};
  uint8_t saveMode = 1;  // set on every entry
  float slideTime = 0.0f;
  float slideSpeed = 0.0f;  // pixels per second: < 0 sliding in, > 0 out, 0 at rest

  // The backdrop is the caller's.
  SlidingPanelScreen(const char* definition_name, Surface* backdrop_image, const PanelSlide& slide);
  ~SlidingPanelScreen() override;

  // The widgets built afresh from the definition, then, when there are any,
  // the slide in, save mode and a refresh.
  void Enter() override;
  Widget* ParseKeyword(const char* keyword, TextReader* reader) override;
  void Update(float seconds) override;
  using ScreenBase::Update;
  bool OnKey(uint8_t code, int32_t repeat) override;
  bool OnMouseDown(int16_t x, int16_t y) override;
  void LoadResources() override;
  void ReleaseResources() override;

 protected:
  // The widgets' enabled states and the list's selection shown anew.
  virtual void Refresh() = 0;
  // Called once the widgets are in place.
  virtual void OnSlidIn() {}
  // Deletes every widget (the baked frame too) and forgets the shared ones;
  // a panel with widgets of its own forgets them as well.
  virtual void DropWidgets();
  // The backdrop is restored under the widgets, which slide out.
  void SlideOut();
  // The scroll bar and buttons are enabled while the list scrolls.
  void EnableScrolling();
  static void SetEnabled(Widget* w, bool on);

 private:
  void StartSlideIn();
  void MoveWidgetsTo(int32_t y);
  PanelSlide slide_;
  bool panelBaked_ = false;  // the frame is drawn into the background and out of the child list
};
