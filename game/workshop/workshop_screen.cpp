/*
 * Runs the workshop screen: builds its widgets from keyword lines, switches animations, music and
 * cursor shapes, and times the hints. Widgets and screen talk through numbered messages, which
 * HandleMessage uses to update the screen's state before passing them to ScreenBase. The parts
 * shown come from the global gDesign, so several steps depend on whether it is empty. The
 * animation flags are kept when the screen is left, and Enter uses them to resume. The two region
 * maps at the end turn a chosen region into such messages, and the latched one asks before it
 * empties a design.
 */
#include "game/workshop_screen.h"

#include "front/front_tuning.h"
#include "front/keyword_lines.h"
#include "game/assembly_view.h"
#include "game/catalogue_grid.h"
#include "game/design_views.h"
#include "game/item_text_panel.h"
#include "game/missions.h"
#include "game/part.h"
#include "game/part_type.h"
#include "game/progress_flags.h"
#include "gui/display_manager.h"
#include "gui/hint_popup.h"
#include "gui/message_box.h"
#include "gui/screen_keywords.h"
#include "gui/switchable_view.h"
#include "gui/text_entry.h"
#include "media/sound_manager.h"
#include "platform/random.h"
#include "platform/text_reader.h"

namespace {

constexpr uint32_t kFirstVisitFlag = 0x10000000u;
constexpr uint32_t kFirstVisitDoneFlag = 0x80000000u;
constexpr uint32_t kLeaveWorkshopFlag = 0x4000000u;
constexpr int32_t kCursorArrowShape = 1;
constexpr int32_t kCursorZoomShape = 2;
constexpr int32_t kCursorHelpShape = 3;
// Colour 3, for example, uses shape 7.
constexpr int32_t kCursorPaintShapes = 4;  // + the colour number

// Built on the first call of Instance; the destructor clears it, so a later call builds a new
// screen.
WorkshopScreen* instance = nullptr;

// The parameter holds either a number or a pointer cast to intptr_t, depending on the message.
void Post(int32_t id, intptr_t param = 0) { WidgetMessage{id, param, nullptr, nullptr}.Send(); }

}  // namespace

WorkshopScreen* WorkshopScreen::Instance() {
  if (!instance) instance = new WorkshopScreen();
  return instance;
}

WorkshopScreen::WorkshopScreen() : ScreenBase(kWorkshopDefinition, nullptr) {
  alternateMusic.AssignCStr(kDefaultAlternateMusic);
}

WorkshopScreen::~WorkshopScreen() {
  if (instance == this) instance = nullptr;
}

// Builds the widget for one keyword line. Each read takes the next token, so the reads must stay
// in the order of the fields in the line. Null means the line only set a value; words not known
// here go to ScreenBase.
Widget* WorkshopScreen::ParseKeyword(const char* keyword, TextReader* reader) {
  switch (FindKeyword(keyword, kWorkshopKeywordWords, kWorkshopKeywordCount)) {
    case kWorkshopMenu:
      return new RegionMenu(ReadRectField(*reader));
    case kWorkshopCatalogue: {
      // Read into a variable first, because C++ doesn't fix the order in which constructor
      // arguments are evaluated and the fields could otherwise be swapped.
      const UiRect rect = ReadRectField(*reader);
      return new PartCatalogueGrid(rect, int16_t(ReadIntField(*reader)));
    }
    case kWorkshopViewModes: {
      auto* map = new PresetRegionMap(kViewModeDescription, ReadRectField(*reader));
      map->helpMode = RegionHelp::kTwoRegion;
      map->SelectRegion(2);
      return map;
    }
    case kWorkshopKinds: {
      auto* map = new LatchedPresetRegionMap(kKindDescription, ReadRectField(*reader));
      map->helpMode = RegionHelp::kOneTopic;
      // The latch keeps EnterRegion from asking about a design that already has parts while the
      // starting region is set.
      map->latch = 1;
      map->SelectRegion(2);
      map->latch = 0;
      return map;
    }
    case kWorkshopAlternateMusic:
      reader->NextTokenInto(alternateMusic);
      return nullptr;
    case kWorkshopAssemblyView: {
      // Kept as well as passed on, since OnMouseMove tests it for the paint cursor.
      assemblyViewRect = ReadRectField(*reader);
      TextString trash_image;
      reader->NextTokenInto(trash_image);
      const UiRect trash_rect = ReadRectField(*reader);
      return new DesignAssemblyView(assemblyViewRect, trash_rect, trash_image.text);
    }
    case kWorkshopTooltip: {
      const UiRect rect = ReadRectField(*reader);
      TextString font;
      reader->NextTokenInto(font);
      return new DelayedTooltip(rect, font.text, uint8_t(ReadIntField(*reader)));
    }
    case kWorkshopDesignName: {
      TextFieldHead head;
      ReadTextFieldHead(*reader, &head);
      return new TextEntry(head.rect, head.font.text, head.textColour, head.selectionColour, &gDesign.name, 4008,
                           2028, 0);
    }
    case kWorkshopHintPopup: {
      const UiRect rect = ReadRectField(*reader);
      TextString animation;
      reader->NextTokenInto(animation);
      return new HintPopup(rect, animation.text, kHintWorkshop);
    }
    case kWorkshopSelectionPanel:
      return new SwitchableView(ReadRectField(*reader));
    case kWorkshopZoomView: {
      zoomViewRect = ReadRectField(*reader);
      ReadIntField(*reader);  // not used by the view
      return new DesignZoomView(zoomViewRect, ReadIntField(*reader));
    }
    default:
      return ScreenBase::ParseKeyword(keyword, reader);
  }
}

void WorkshopScreen::RestartPartAnimations() {
  for (Part* part : gDesign.list.parts) {
    part->StopAnimation();
    if (actionAnimationsOn)
      part->PlayActionAnimation();
    else
      part->PlayIdleAnimation();
  }
}

void WorkshopScreen::ChooseMusic(bool alternate) {
  // While the help overlay is active the music is left to play on.
  if (helpOverlayActive || !TheSoundManager) return;
  const TextString& music = alternate ? alternateMusic : musicName;
  // An empty name leaves the present music playing.
  if (music.length > 0) TheSoundManager->SetMusic(music.text, true);
}

void WorkshopScreen::SetNextHintTime() {
  // Counted from now with a random share, so each call puts the next hint off again.
  nextHintTime = GetTime() + float(sys_rand()) * kHintScale * kHintSpread - kHintLead;
}

void WorkshopScreen::Enter() {
  ScreenBase::Enter();
  if (animationsOn) {
    RestartPartAnimations();
    if (actionAnimationsOn) ChooseMusic(true);
  }
  Post(3004, reinterpret_cast<intptr_t>(CurrentMission));
  // The first part of kind 1 or 2 decides which kind the screen shows, and the rest are not looked
  // at. LatchedPresetRegionMap takes message 2020 and moves its region without asking.
  for (Part* part : gDesign.list.parts) {
    const int32_t kind = part->type ? part->type->kindMask : 0;
    if (kind == 1 || kind == 2) {
      Post(2020, kind);
      break;
    }
  }
  Post(2012);
  if (ProgressFlags & kFirstVisitFlag) {
    // One flag is exchanged for the other, so the overlay opens by itself only on the visit that
    // finds the first one set.
    ProgressFlags = (ProgressFlags & ~kFirstVisitFlag) | kFirstVisitDoneFlag;
    Post(kOpenHelpOverlayMessage);
  }
  SetNextHintTime();
}

void WorkshopScreen::Leave() {
  if (animationsOn) {
    if (actionAnimationsOn) ChooseMusic(false);
    // The parts stop but animationsOn stays set, which lets Enter start them again.
    for (Part* part : gDesign.list.parts) part->StopAnimation();
  }
  ScreenBase::Leave();
}

void WorkshopScreen::Update(float seconds) {
  // The switch waits until no journal entry is playing. The flag is cleared first, so the request
  // is made once.
  if ((ProgressFlags & kLeaveWorkshopFlag) && JournalPlaybackCount() == 0) {
    ProgressFlags &= ~kLeaveWorkshopFlag;
    SceneRequestSwitch();
  }
  const float now = GetTime();
  // A time that passes with an empty design or under the overlay isn't lost: the hint follows in
  // the first update where both conditions allow it.
  if (now >= nextHintTime && gDesign.list.Count() > 0 && !helpOverlayActive) {
    SetNextHintTime();
    Post(kHelpClickMessage, 31017);
  }
  ScreenBase::Update(seconds);
}

bool WorkshopScreen::OnMouseMove(int16_t x, int16_t y) {
  const Point p{x, y};
  int32_t shape = kCursorArrowShape;
  // The order is the priority: help mode wins over the zoom view, and the paint cursor needs
  // colour mode, a colour other than 0 and a pointer over the assembly view.
  if (helpPointerMode)
    shape = kCursorHelpShape;
  else if (zoomViewRect.Contains(p))
    shape = kCursorZoomShape;
  else if (colourMode && colourNumber && assemblyViewRect.Contains(p))
    shape = kCursorPaintShapes + colourNumber;
  SetCursorShape(shape);
  return ScreenBase::OnMouseMove(x, y);
}

// Goes through the ordinary mouse handlers, so a press made by code takes the same path as one
// made by the player.
void WorkshopScreen::PressAt(const int16_t point[2]) {
  OnMouseDown(point[0], point[1]);
  OnMouseUp(point[0], point[1]);
}

bool WorkshopScreen::HandleMessage(WidgetMessage* message) {
  switch (message->id) {
    case 2003:
      colourNumber = uint8_t(message->param);
      break;
    case 2004:
      // Called before the flag flips, so the argument describes the state to come: the alternate
      // music plays only when both flags will be on. Message 2019 does the same with the roles
      // exchanged.
      ChooseMusic(!animationsOn && actionAnimationsOn);
      animationsOn = !animationsOn;
      break;
    // These four messages share one switch, so any of them can stop the sound another one started.
    case 2014:
    case 2015:
    case 2016:
    case 2017:
      spinSoundOn = !spinSoundOn;
      if (TheSoundManager) {
        if (spinSoundOn)
          TheSoundManager->PlayLooping(kSpinSound);
        else
          TheSoundManager->Stop(kSpinSound);
      }
      break;
    case 2019:
      ChooseMusic(animationsOn && !actionAnimationsOn);
      actionAnimationsOn = !actionAnimationsOn;
      break;
    case 2025:
      colourMode = 1;
      colourNumber = 0;
      break;
    case 2026:
      colourMode = 0;
      break;
    case kOpenHelpOverlayMessage:
      if (gDesign.list.Count() > 0) {
        // A refusal ends the message here, before ScreenBase sees it, and the design is kept.
        if (ShowMessageBox(kWorkshopBox, kClearForHelpText) != kMessageBoxOk) return true;
        gDesign.list.Clear();
        Post(2013);
      }
      // The overlay's demonstration starts with the animations off.
      if (animationsOn) PressAt(kAnimationTogglePoint);
      if (actionAnimationsOn) PressAt(kActionTogglePoint);
      break;
    case kCloseHelpOverlayMessage:
      SetNextHintTime();
      break;
    default:
      break;
  }
  const bool handled = ScreenBase::HandleMessage(message);
  // Comes after ScreenBase has dealt with the message, and only matters while animations are on.
  if (message->id == 2027 && animationsOn) RestartPartAnimations();
  return handled;
}

PresetRegionMap::PresetRegionMap(const char* description, const UiRect& rect) : RegionMap(description, rect) {}

void PresetRegionMap::EnterRegion(int32_t n) {
  Post(n == 1 ? 2023 : 2024);
  Invalidate();
}

void PresetRegionMap::LeaveRegion(int32_t) { Invalidate(); }

LatchedPresetRegionMap::LatchedPresetRegionMap(const char* description, const UiRect& rect)
    : PresetRegionMap(description, rect) {}

// Regions and kinds run crosswise: region 1 stands for kind 2 and region 2 for kind 1. An empty
// design, or a set latch, skips the question.
void LatchedPresetRegionMap::EnterRegion(int32_t n) {
  bool confirmed = true;
  if (gDesign.list.Count() > 0 && !latch) {
    confirmed = ShowMessageBox(kWorkshopBox, kKindChangeTexts[n == 1 ? 0 : 1]) == kMessageBoxOk;
    // Sent before the new kind is announced below.
    if (confirmed) Post(2005);
  }
  if (confirmed) {
    Post(2020, n == 1 ? 2 : 1);
  } else {
    // Back to the other region without entering it, so nothing is asked again.
    pressedRegion = currentRegion = n == 1 ? 2 : 1;
  }
  Invalidate();
}

bool LatchedPresetRegionMap::HandleMessage(WidgetMessage* message) {
  if (message->id == 2020) {
    // Sets the region directly and not through EnterRegion, which would ask the player and post
    // 2020 again. False lets the message go on as unhandled.
    pressedRegion = currentRegion = message->param == 2 ? 1 : 2;
    Invalidate();
  }
  return false;
}
