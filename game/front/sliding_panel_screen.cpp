/*
 * Moves a screen's widgets up from below the display as one group, and back down before the scene
 * switches. Enter starts the slide in, Update places the group from the elapsed time, and SlideOut
 * turns the direction round. At rest the panel is painted into the background and taken out of
 * children, and panelBaked_ then marks it as owned by this object alone. SlideOut undoes that so
 * the panel moves with the rest.
 */
#include "game/sliding_panel_screen.h"

#include <cmath>

#include "gui/buttons.h"
#include "gui/display_manager.h"
#include "gui/list_box.h"
#include "gui/screen_keywords.h"
#include "gui/scene.h"
#include "gui/surface.h"
#include "gui/text_entry.h"
#include "gui/value_controls.h"
#include "front/list_lines.h"
#include "media/sound_manager.h"
#include "platform/text_reader.h"

namespace {

constexpr uint8_t kEscape = 27;

// The order must match kSharedKeywords, since the index found there is used as one of these
// values.
enum SharedKeyword : int32_t { kSharedScrollUp, kSharedScrollDown, kSharedPanel, kSharedKeywordCount };
const char* const kSharedKeywords[kSharedKeywordCount] = {"scroll_up", "scroll_down", "panel"};

float display_height() { return BackBufferSurface ? float(BackBufferSurface->height) : 480.0f; }

}  // namespace

SlidingPanelScreen::SlidingPanelScreen(const char* definition_name, Surface* backdrop_image, const PanelSlide& slide)
    : ScreenBase(definition_name, backdrop_image), backdrop(backdrop_image), slide_(slide) {}

SlidingPanelScreen::~SlidingPanelScreen() {
  if (panelBaked_) delete panel;
}

void SlidingPanelScreen::DropWidgets() {
  // A baked panel is no longer in children, so the loop below would miss it. An unbaked one is
  // still in the list and must be deleted only there.
  if (panelBaked_) delete panel;
  panelBaked_ = false;
  for (Widget* w : children.children) delete w;
  children.children.clear();
  helpOverlayAnimation = nullptr;
  panel = nullptr;
  fileList = nullptr;
  scrollBar = nullptr;
  nameField = nullptr;
  scrollButtons[0] = scrollButtons[1] = nullptr;
}

void SlidingPanelScreen::Enter() {
  DropWidgets();
  ScreenBase::Enter();
  if (children.children.empty()) return;
  StartSlideIn();
  saveMode = 1;
  Refresh();
}

Widget* SlidingPanelScreen::ParseKeyword(const char* keyword, TextReader* reader) {
  const int32_t word = FindKeyword(keyword, kSharedKeywords, kSharedKeywordCount);
  switch (word) {
    case kSharedScrollUp:
    case kSharedScrollDown: {
      EventButton* button = ReadListScrollButton(*reader, fileList);
      scrollButtons[word - kSharedScrollUp] = button;
      return button;
    }
    case kSharedPanel: {
      const char* inner = reader->NextToken();
      panel = ScreenBase::ParseKeyword(inner, reader);
      return panel;
    }
    default: return ScreenBase::ParseKeyword(keyword, reader);
  }
}

void SlidingPanelScreen::SetEnabled(Widget* w, bool on) {
  if (!w) return;
  if (on)
    w->Enable();
  else
    w->Disable();
  w->Invalidate();
}

void SlidingPanelScreen::EnableScrolling() {
  const bool scrolls = fileList && fileList->scrolling;
  SetEnabled(scrollBar, scrolls);
  SetEnabled(scrollButtons[0], scrolls);
  SetEnabled(scrollButtons[1], scrolls);
}

void SlidingPanelScreen::StartSlideIn() {
  const float height = display_height();
  if (TheSoundManager) {
    if (Sound* sound = TheSoundManager->PlayLooping(slide_.sound)) {
      sound->SetVolume(slide_.soundStartVolume);
      // The fade lasts as long as the slide: 480 rows at 960 rows a second take 0.5 seconds.
      sound->FadeTo(1.0f, height / slide_.speed);
    }
  }
  MoveWidgetsTo(int32_t(height));
  slideTime = 0.0f;
  slideSpeed = -slide_.speed;
}

void SlidingPanelScreen::MoveWidgetsTo(int32_t y) {
  // MoveBy takes a distance, so the current corner is subtracted to reach an absolute place with
  // the left edge at 0.
  children.MoveBy(-children.rect.left, y - children.rect.top);
  Invalidate();
}

void SlidingPanelScreen::SlideOut() {
  Canvas canvas;
  if (background && backdrop && background->LockCanvas(&canvas)) {
    // Repainting the backdrop wipes the baked panel, which would otherwise stay visible while the
    // real one slides away.
    if (canvas.pixels) backdrop->DrawTo(&canvas, 0, 0, nullptr);
    background->Unlock();
  }
  if (panel && panelBaked_) {
    children.children.push_front(panel);
    panelBaked_ = false;
  }
  slideTime = 0.0f;
  slideSpeed = slide_.speed;
  if (TheSoundManager) TheSoundManager->FadeSound(slide_.sound, 0.0f, display_height() / slide_.speed);
}

void SlidingPanelScreen::Update(float seconds) {
  if (slideSpeed != 0.0f) {
    const int32_t height = int32_t(display_height());
    slideTime += seconds;
    // The place comes from the total time, so rounding does not add up over frames. With height
    // 480 and speed 960, 0.25 seconds of sliding in gives -240 + 480 = 240.
    int32_t y = int32_t(std::trunc(slideTime * slideSpeed));
    if (slideSpeed < 0.0f) {
      y += height;
      if (y <= 0) {
        slideSpeed = 0.0f;
        OnSlidIn();
        // The group must stand at its final place before the panel is painted into the background.
        MoveWidgetsTo(0);
        Canvas canvas;
        if (panel && background && background->LockCanvas(&canvas)) {
          if (canvas.pixels) panel->Draw(&canvas, nullptr);
          background->Unlock();
          children.children.remove(panel);
          panelBaked_ = true;
        }
        y = 0;
      }
    } else if (y >= height) {
      y = height;
      slideSpeed = 0.0f;
      SceneRequestSwitch();
    }
    MoveWidgetsTo(y);
  }
  ScreenBase::Update(seconds);
}

bool SlidingPanelScreen::OnKey(uint8_t code, int32_t repeat) {
  // Moves the slide's clock; the next Update works out the place from it, in either direction.
  if (code == kEscape && slideSpeed != 0.0f) slideTime = slide_.escSlideTime;
  return ScreenBase::OnKey(code, repeat);
}

bool SlidingPanelScreen::OnMouseDown(int16_t x, int16_t y) {
  if (slideSpeed == 0.0f) ScreenBase::OnMouseDown(x, y);
  return false;
}

void SlidingPanelScreen::LoadResources() {
  ScreenBase::LoadResources();
  // A baked panel is outside children, so it is passed the call here.
  if (panelBaked_ && panel) panel->LoadResources();
}

void SlidingPanelScreen::ReleaseResources() {
  ScreenBase::ReleaseResources();
  if (panelBaked_ && panel) panel->ReleaseResources();
}
