// The design workshop: its definition places the catalogue, the assembly and
// zoom views, the kind and view-mode selectors, the selection panel, the name
// field, the hint popup, the tooltip and the menu through eleven keywords of its
// own (docs/formats/screen-definition.md). It keeps the part and action
// animation switches, the spin sound and the paint colour for the cursor, and
// plays random hints. One screen for the whole run.
#pragma once
#include <cstdint>

#include "gui/region_map.h"
#include "gui/screen_base.h"
#include "platform/text_string.h"

// The workshop's own keywords, compared before the screens' ones, ignoring case.
enum WorkshopKeyword : int32_t {
  kWorkshopMenu,
  kWorkshopCatalogue,
  kWorkshopViewModes,
  kWorkshopKinds,
  kWorkshopAlternateMusic,
  kWorkshopAssemblyView,
  kWorkshopDesignName,
  kWorkshopHintPopup,
  kWorkshopSelectionPanel,
  kWorkshopZoomView,
  kWorkshopTooltip,
  kWorkshopKeywordCount
};

inline constexpr const char* kWorkshopKeywordWords[kWorkshopKeywordCount] = {
    "menu",        "catalogue",  "view_modes",      "design_kinds", "alternate_music", "assembly_view",
    "design_name", "hint_popup", "selection_panel", "zoom_view",    "part_tooltip",
};

class WorkshopScreen : public ScreenBase {
 public:
  uint8_t colourMode = 0;
  uint8_t colourNumber = 0;  // the chosen paint colour, 0 none
  UiRect assemblyViewRect{};
  UiRect zoomViewRect{};
  TextString alternateMusic;
  uint8_t animationsOn = 0;
  uint8_t actionAnimationsOn = 0;
  uint8_t spinSoundOn = 0;
  float nextHintTime = 0.0f;

  // The one screen, made on first use.
  static WorkshopScreen* Instance();
  ~WorkshopScreen() override;

  Widget* ParseKeyword(const char* keyword, TextReader* reader) override;
  void Enter() override;
  void Leave() override;
  using ScreenBase::Update;
  void Update(float seconds) override;
  bool OnMouseMove(int16_t x, int16_t y) override;
  bool HandleMessage(WidgetMessage* message) override;

 private:
  WorkshopScreen();
  void SetNextHintTime();
  void RestartPartAnimations();
  // The alternate music or the screen's own, unless the help overlay plays its own.
  void ChooseMusic(bool alternate);
  void PressAt(const int16_t point[2]);
};

// The view-mode selector: region 1 asks for the paint colours (2023), any other
// for the categories (2024).
class PresetRegionMap : public RegionMap {
 public:
  PresetRegionMap(const char* description, const UiRect& rect);
  void EnterRegion(int32_t n) override;
  void LeaveRegion(int32_t n) override;
};

// The design-kind selector: region 1 is kind 2, any other kind 1. A switch
// that would clear a design asks first, unless the latch is set.
class LatchedPresetRegionMap : public PresetRegionMap {
 public:
  uint8_t latch = 0;
  LatchedPresetRegionMap(const char* description, const UiRect& rect);
  void EnterRegion(int32_t n) override;
  // 2020 selects the kind's region; never handled.
  bool HandleMessage(WidgetMessage* message) override;
};
