// The screen: a full-display widget that is also a scene, its widgets read from
// a definition file (docs/formats/screen-definition.md) at the first Enter. It
// draws a background and its widgets by dirty rectangle, shows tooltips, offers
// help-pointer mode and a help overlay, collects typed commands and turns the
// navigation messages 101..108 into scenes. Main thread only.
#pragma once
#include <cstdint>
#include <list>

#include "gui/font.h"
#include "gui/scene.h"
#include "gui/widget.h"
#include "platform/text_string.h"

class FlicAnimation;
class KeyValueTable;
class TextReader;

// The file extension of screen definitions.
inline constexpr const char* kScreenDefinitionExtension = ".scr";

// Navigation and help message ids.
inline constexpr int32_t kNavigateFirst = 101;
inline constexpr int32_t kNavigateLast = 108;
inline constexpr int32_t kScreenEndMessage = 150;
inline constexpr int32_t kHelpPointerMessage = 30000;
inline constexpr int32_t kHelpClickMessage = 30001;
inline constexpr int32_t kClosePopupsMessage = 30002;
inline constexpr int32_t kOpenHelpOverlayMessage = 31018;
inline constexpr int32_t kCloseHelpOverlayMessage = 31026;

// The global string table the boot scene loads; null for none.
extern KeyValueTable* GlobalStringTable;

// Leading blanks skipped; an empty key as it is; else its value in `table`, in
// the global table, or the key itself.
const char* LookupText(const char* key, KeyValueTable* table);

// A copy of the back buffer over the whole display, shaded to 60 percent: the
// backdrop of hand-overs and message boxes. Null without a back buffer or memory.
MemorySurface* CaptureDarkenedDisplay();

// The widget factory of definition lines (keyword table in gui/screen_keywords.h).
Widget* CreateWidgetFromLine(const char* keyword, TextReader* reader, KeyValueTable* table);

struct TooltipRegion {
  UiRect rect;
  const char* text;  // points into a string table
};

class ScreenBase : public Widget, public Scene {
 public:
  TextString definitionName;
  TextString paletteName;
  TextString musicName;
  Surface* background = nullptr;
  Surface* transitionBackdrop = nullptr;
  ContainerWidget children;
  Font* tooltipFont = nullptr;
  uint8_t tooltipBoxColour = 0;
  uint8_t tooltipTextColour = 0;
  TooltipRegion* hoveredRegion = nullptr;
  UiRect tooltipBox{};
  bool tooltipShown = false;
  float hoverStartTime = 0.0f;
  std::list<TooltipRegion*> tooltipRegions;
  KeyValueTable* localStrings = nullptr;
  float lastWidgetUpdateTime = 0.0f;
  bool helpPointerMode = false;
  Widget* helpPickedWidget = nullptr;
  bool helpOverlayActive = false;
  TextString helpOverlayMusic;
  TextString helpJournalName;
  FlicAnimation* helpOverlayAnimation = nullptr;
  uint8_t typedIndex = 0;
  char typedText[15] = {};

  // The extension is appended to a non-empty name. A given background is
  // copied (the caller keeps its image).
  ScreenBase(const char* definition_name, Surface* background_image);
  ~ScreenBase() override;

  // Widget part.
  bool OnMouseMove(int16_t x, int16_t y) override;
  bool OnMouseDown(int16_t x, int16_t y) override;
  bool OnMouseUp(int16_t x, int16_t y) override;
  bool OnKey(uint8_t code, int32_t repeat) override;
  void Update(float seconds) override;
  bool HandleMessage(WidgetMessage* message) override;
  void LoadResources() override;
  void ReleaseResources() override;
  void Paint(Canvas* canvas, const UiRect* clip) override;
  // Reads the rest of the keyword's line (and lines it announces); the widget
  // made, or null. Subclasses handle their own keywords and pass the others on.
  virtual Widget* ParseKeyword(const char* keyword, TextReader* reader);
  virtual void OnTypedCommand(const char* text);

  // Scene part.
  void Enter() override;
  void Leave() override;
  void Suspend() override;
  void Resume() override;
  void Update() override;

  void LoadDefinition(const char* file_name);
  void HideTooltip();
  // Draws the whole screen once when a full redraw is pending, else each dirty rectangle.
  void Render();

 private:
  void PlaceTooltip(float now);
  void CaptureBackdrop();
  void OpenHelpOverlay();
  void CloseHelpOverlay();
  bool PassToChildren(WidgetMessage* message);
};
