// The game screen's seventeen HUD keywords (docs/formats/screen-definition.md),
// compared ignoring case in this order before the screen's own.
#pragma once
#include <cstdint>

enum HudKeyword : int32_t {
  kHudView,
  kHudScreenSizeSlider,
  kHudHintPopup,
  kHudObjectivesPanel,
  kHudSecondPanel,
  kHudInventoryBar,
  kHudChoiceList,
  kHudSubtitleBox,
  kHudLineLabel,
  kHudSpeedGauge,
  kHudHealthGauge,
  kHudFuelGauge,
  kHudSetupButton,
  kHudSecondButton,
  kHudStackedList,
  kHudWidget,
  kHudPlayOnly,
  kHudKeywordCount
};

inline constexpr const char* kHudKeywordWords[kHudKeywordCount] = {
    "view",         "size_slider",  "hint_popup",   "objectives_panel", "second_panel", "inventory_bar",
    "choice_list",  "subtitle_box", "line_label",   "speed_gauge",      "health_gauge", "fuel_gauge",
    "setup_button", "second_button", "stacked_list", "hud",             "button",
};
