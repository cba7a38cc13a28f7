/*
 * Drives a screen that is both the root of a widget tree and a scene. Input and messages are
 * handled by the screen first and then, in most cases, passed to its children while they are
 * enabled. Enter reads the definition if there are no children yet and makes the screen
 * RootWidget; Update then advances the widgets, places the tooltip and presents a frame when
 * something is dirty. Help pointer mode, the help overlay and the tooltip are states of the screen
 * that change how input is routed and what is painted.
 */
#include "gui/screen_base.h"

#include <cmath>

#include "gui/display_manager.h"
#include "gui/draw2d.h"
#include "gui/gui_tuning.h"
#include "gui/input_state.h"
#include "gui/screen_hooks.h"
#include "gui/text_entry.h"
#include "media/flic_animation.h"
#include "media/sound_manager.h"
#include "platform/key_value_table.h"

namespace {

constexpr int32_t kBackdropShadePercent = 60;
constexpr int32_t kCursorNone = 0;
constexpr int32_t kCursorArrow = 1;
constexpr int32_t kCursorHelp = 3;
constexpr uint8_t kEscape = 27;

void SendToRoot(int32_t id) {
  WidgetMessage message{id, 0, nullptr, nullptr};
  message.Send();
}

// A missing back buffer counts as not deep, so the constructor then takes the plain memory copy.
bool DisplayIsDeep() { return BackBufferSurface && BackBufferSurface->bytesPerPixel > 1; }

// A text field that is being edited owns the keys typed into it.
bool TextFieldHasKeyboard() {
  const auto* field = dynamic_cast<const TextEntry*>(FocusWidget);
  return field && field->focused;
}

}  // namespace

// The background image is copied to suit the display, and the screen owns and deletes the copy.
// The name comes without its extension, which is added here.
ScreenBase::ScreenBase(const char* definition_name, Surface* background_image) {
  if (definition_name && *definition_name) {
    definitionName.AssignCStr(definition_name);
    definitionName.Append(kScreenDefinitionExtension, 0);
  }
  if (background_image) {
    if (DisplayIsDeep()) {
      // The depth is wanted in bits: 2 bytes per pixel gives 16.
      background = DeviceSurface::InitConvertedCopy(background_image, BackBufferSurface->bytesPerPixel * 8);
    } else {
      background = MemorySurface::InitCopyOfRect(background_image, DisplayArea());
    }
  }
}

ScreenBase::~ScreenBase() {
  ReleaseResources();
  if (helpOverlayAnimation) {
    // The animation is among the children while the overlay is open, so it is taken out before the
    // delete to leave no dangling entry.
    children.children.remove(static_cast<Widget*>(helpOverlayAnimation));
    delete helpOverlayAnimation;
  }
  delete background;
  delete transitionBackdrop;
  if (localStrings) {
    localStrings->Free();
    delete localStrings;
  }
  delete tooltipFont;
  for (TooltipRegion* r : tooltipRegions) delete r;
}

// Pointer input.

bool ScreenBase::OnMouseMove(int16_t x, int16_t y) {
  if (tooltipFont) {
    Point p{x, y};
    // While the pointer stays inside the hovered region nothing is reset, so the tooltip delay
    // keeps running. Where regions overlap, the first in the list wins.
    if (!hoveredRegion || !hoveredRegion->rect.Contains(p)) {
      HideTooltip();
      for (TooltipRegion* r : tooltipRegions) {
        if (r->rect.Contains(p)) {
          hoveredRegion = r;
          hoverStartTime = GetTime();
          break;
        }
      }
    }
  }
  if (!helpPointerMode && children.enabled) return children.OnMouseMove(x, y);
  return true;
}

bool ScreenBase::OnMouseDown(int16_t x, int16_t y) {
  HideTooltip();
  if (helpPointerMode) {
    Point p{x, y};
    // The widget is picked on the press and gets its help click on the release, wherever the
    // pointer is by then.
    helpPickedWidget = children.FindWidgetAt(&p);
    FocusWidget = this;
    return true;
  }
  return children.enabled ? children.OnMouseDown(x, y) : true;
}

bool ScreenBase::OnMouseUp(int16_t x, int16_t y) {
  if (helpPointerMode) {
    Widget* picked = helpPickedWidget;
    helpPickedWidget = nullptr;
    if (picked) picked->OnHelpClick(x, y);
    // Help mode lasts for one click: the focus taken on the press is given back and the arrow
    // returns.
    if (FocusWidget == this) FocusWidget = nullptr;
    SetCursorShape(kCursorArrow);
    helpPointerMode = false;
    return true;
  }
  return children.enabled ? children.OnMouseUp(x, y) : true;
}

bool ScreenBase::OnKey(uint8_t code, int32_t repeat) {
  if (code == kEscape && helpOverlayActive) SendToRoot(kCloseHelpOverlayMessage);
  if (TextFieldHasKeyboard()) {
    // A name typed into a field is never a command, nor the start or end of one.
    typedText[0] = 0;
    typedIndex = 0;
  } else if (code == 3 || code == 13) {
    OnTypedCommand(typedText);
    typedText[0] = 0;
    typedIndex = 0;
    Invalidate();
  } else {
    typedText[typedIndex] = static_cast<char>(code);
    // The index wraps, so it stays inside the buffer. A character put in the last slot moves it to
    // 0, and the terminator written there empties the word: overlong typing starts afresh.
    typedIndex = static_cast<uint8_t>((typedIndex + 1) % sizeof typedText);
    typedText[typedIndex] = 0;
  }
  return children.enabled ? children.OnKey(code, repeat) : false;
}

void ScreenBase::OnTypedCommand(const char* text) {
  int32_t command = FindKeyword(text, kTypedCommandWords, kTypedCommandCount);
  // FindKeyword returns the count for an unknown word, so the hook is called for known commands
  // only.
  if (command < kTypedCommandCount && TypedCommandHook) TypedCommandHook(command);
}

// Drawing.

void ScreenBase::LoadResources() {
  // The animation is a child only while the overlay is open, so it is loaded and released here by
  // itself.
  if (helpOverlayAnimation) static_cast<Widget*>(helpOverlayAnimation)->LoadResources();
  children.LoadResources();
}

void ScreenBase::ReleaseResources() {
  if (helpOverlayAnimation) static_cast<Widget*>(helpOverlayAnimation)->ReleaseResources();
  children.ReleaseResources();
}

// The order makes the layers: background, children, then the tooltip on top. The tooltip is left
// out while the help overlay is active.
void ScreenBase::Paint(Canvas* canvas, const UiRect* clip) {
  LoadResources();
  if (background) background->DrawTo(canvas, 0, 0, clip);
  children.Draw(canvas, clip);
  if (tooltipShown && hoveredRegion && tooltipFont && !helpOverlayActive) {
    FillRect(canvas, tooltipBox, tooltipBoxColour, clip);
    DrawTextWrappedCentred(canvas, *tooltipFont, &tooltipBox, hoveredRegion->text, tooltipTextColour, clip);
  }
}

void ScreenBase::Render() {
  if (!BackBufferSurface) return;
  Canvas canvas;
  if (!BackBufferSurface->LockCanvas(&canvas)) return;
  if (canvas.pixels) {
    // A full redraw paints once without a clip and makes the single rectangles needless. Otherwise
    // the tree is drawn once per dirty rectangle, clipped to it; the list is circular and ends at
    // its head node.
    if (FullRedrawPending) {
      Draw(&canvas, nullptr);
      FullRedrawPending = false;
    } else {
      for (DirtyRectNode* n = DirtyRectList.next; n != &DirtyRectList; n = n->next) Draw(&canvas, &n->rect);
    }
  }
  BackBufferSurface->Unlock();
}

// Tooltips.

void ScreenBase::HideTooltip() {
  // The box must be marked dirty before the region is forgotten, or the tooltip's pixels would
  // stay on the display.
  if (hoveredRegion) AddDirtyRect(tooltipBox);
  hoveredRegion = nullptr;
  tooltipShown = false;
}

// Shows the tooltip once the pointer has rested long enough, centred below its region. A region
// from 600 to 640 with text 56 wide gives w = 60, cx = 620 and a box from 590 to 650.
void ScreenBase::PlaceTooltip(float now) {
  if (LeftButtonDown || !hoveredRegion || tooltipShown || !tooltipFont) return;
  if (now - hoverStartTime < kTooltipDelaySeconds) return;
  tooltipShown = true;
  const UiRect& region = hoveredRegion->rect;
  int32_t w = tooltipFont->TextWidth(hoveredRegion->text, 0) + 4;
  int32_t cx = (region.left + region.right) / 2;
  int32_t left = cx - w / 2;
  int32_t right = left + w;
  int32_t top = region.bottom;
  int32_t bottom = region.bottom + tooltipFont->Baseline() + 4;
  // Shifts the box back inside the screen. With a right edge of 640, the box ending at 650 gets dx
  // = -11 and ends at 639. The left and top edges are tested first.
  int32_t dx = left < rect.left ? rect.left - left : right >= rect.right ? rect.right - right - 1 : 0;
  int32_t dy = top < rect.top ? rect.top - top : bottom >= rect.bottom ? rect.bottom - bottom - 1 : 0;
  tooltipBox = UiRect{int16_t(left + dx), int16_t(top + dy), int16_t(right + dx), int16_t(bottom + dy)};
  Point below{PointerPosition.x, int16_t(PointerPosition.y + 10)};
  // If the box would cover the pointer or the point ten pixels below it, it is moved up to end at
  // the pointer, with its height kept.
  if (tooltipBox.Contains(PointerPosition) || tooltipBox.Contains(below)) {
    int16_t height = tooltipBox.Height();
    tooltipBox.bottom = PointerPosition.y;
    tooltipBox.top = int16_t(tooltipBox.bottom - height);
  }
  AddDirtyRect(tooltipBox);
}

// Messages.

bool ScreenBase::PassToChildren(WidgetMessage* message) {
  return children.enabled ? children.HandleMessage(message) : false;
}

// The caller owns the copy. It is null without a back buffer or when the copy fails; if the copy
// cannot be locked, it is returned unshaded.
MemorySurface* CaptureDarkenedDisplay() {
  if (!BackBufferSurface) return nullptr;
  MemorySurface* copy = MemorySurface::InitCopyOfRect(BackBufferSurface, DisplayArea());
  if (!copy) return nullptr;
  Canvas canvas;
  if (copy->LockCanvas(&canvas)) {
    if (canvas.pixels) ShadeRect(&canvas, DisplayArea(), kBackdropShadePercent);
    copy->Unlock();
  }
  return copy;
}

void ScreenBase::CaptureBackdrop() {
  delete transitionBackdrop;
  transitionBackdrop = CaptureDarkenedDisplay();
}

void ScreenBase::OpenHelpOverlay() {
  if (helpJournalName.length == 0) return;
  helpOverlayActive = true;
  if (helpOverlayAnimation) {
    auto* widget = static_cast<Widget*>(helpOverlayAnimation);
    // Removing the animation before adding it keeps it from being listed twice when the overlay is
    // opened again while open.
    children.children.remove(widget);
    children.AddChild(widget);
    helpOverlayAnimation->Play();
  }
  JournalLoadPlayback(helpJournalName.text);
  if (helpOverlayMusic.length > 0 && TheSoundManager) TheSoundManager->SetMusic(helpOverlayMusic.text, false);
}

void ScreenBase::CloseHelpOverlay() {
  if (!helpOverlayActive) return;
  helpOverlayActive = false;
  JournalClearPlayback();
  if (helpOverlayAnimation) {
    helpOverlayAnimation->Stop();
    // The animation is detached but not deleted, so the overlay can be opened again.
    children.children.remove(static_cast<Widget*>(helpOverlayAnimation));
  }
  if (TheSoundManager) TheSoundManager->SetMusic(musicName.text, true);
  AddDirtyRect(DisplayArea());
}

bool ScreenBase::HandleMessage(WidgetMessage* message) {
  const int32_t id = message->id;
  // Navigation messages end here and do not reach the children, even when no scene is made for
  // them.
  if (id >= kNavigateFirst && id <= kNavigateLast) {
    SetCursorShape(kCursorNone);
    // Pending drawing is finished first, so a backdrop copied from the back buffer shows the
    // current state.
    Render();
    Surface* backdrop = nullptr;
    if (id == 102 || id == 104) {
      CaptureBackdrop();
      // The screen keeps ownership of the backdrop; it is freed on the next Enter, the next
      // capture or in the destructor.
      backdrop = transitionBackdrop;
    }
    Scene* next = NavigationSceneHook ? NavigationSceneHook(id, backdrop) : nullptr;
    if (next) {
      // Popups are closed only once there is a scene to go to.
      SendToRoot(kClosePopupsMessage);
      SceneGoToAndReturn(next);
    }
    return true;
  }
  switch (id) {
    case kScreenEndMessage:
      SceneRequestSwitch();
      break;
    case kHelpPointerMessage:
      SetCursorShape(kCursorHelp);
      helpPointerMode = true;
      break;
    case kOpenHelpOverlayMessage:
      OpenHelpOverlay();
      break;
    case kCloseHelpOverlayMessage:
      CloseHelpOverlay();
      break;
    default:
      break;
  }
  return PassToChildren(message);
}

// Scene part.

void ScreenBase::Enter() {
  // Children that already exist are kept, so returning to a screen does not read its definition
  // again.
  if (children.children.empty()) LoadDefinition(definitionName.text);
  delete transitionBackdrop;
  transitionBackdrop = nullptr;
  if (paletteName.length > 0) DisplayLoadPalette(paletteName.text);
  RootWidget = this;
  SetCursorShape(kCursorArrow);
  helpPointerMode = false;
  if (musicName.length > 0 && TheSoundManager) TheSoundManager->SetMusic(musicName.text, true);
  Invalidate();
  lastWidgetUpdateTime = 0.0f;
}

void ScreenBase::Leave() {
  HideTooltip();
  // Another screen may already have become the root, and its claim must stand.
  if (RootWidget == this) RootWidget = nullptr;
  if (TheSoundManager) TheSoundManager->UnloadIdle();
}

void ScreenBase::Suspend() {
  // The overlay is told to close before the screen is disabled and the clock paused. Resume undoes
  // the last two but does not reopen the overlay.
  SendToRoot(kCloseHelpOverlayMessage);
  Disable();
  PauseClock();
}

void ScreenBase::Resume() {
  Enable();
  ResumeClock();
  RootWidget = this;
}

void ScreenBase::Update(float seconds) { children.Update(seconds); }

void ScreenBase::Update() {
  // The overlay closes by itself when its journal has nothing left to play.
  if (helpOverlayActive && JournalPlaybackCount() == 0) SendToRoot(kCloseHelpOverlayMessage);
  const float now = GetTime();
  float dt = now - lastWidgetUpdateTime;
  if (std::fabs(dt) <= kElapsedTolerance) dt = 0.0f;
  if (dt >= kWidgetUpdateIntervalSeconds) {
    // The time is moved on only when the widgets are updated, so frames shorter than the interval
    // add up instead of being lost.
    lastWidgetUpdateTime = now;
    Update(dt);
  }
  PlaceTooltip(now);
  if (DirtyRectList.next != &DirtyRectList || FullRedrawPending) {
    Render();
    DisplayPresent();
  }
}
