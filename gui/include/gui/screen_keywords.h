// The words of screen definition files (docs/formats/screen-definition.md):
// twelve screen keywords, eighteen widget keywords, the message box's keyword
// and the eight typed commands. Compared ignoring case.
#pragma once
#include <cstdint>

enum ScreenKeyword : int32_t {
  kScreenBackground,
  kScreenMusic,
  kScreenClock,
  kScreenPalette,
  kScreenTooltipFont,
  kScreenTooltip,
  kScreenTooltipArea,
  kScreenStrings,
  kScreenDualButton,
  kScreenDelayed,
  kScreenHelpOverlay,
  kScreenStackedList,
  kScreenKeywordCount
};

inline constexpr const char* kScreenKeywordWords[kScreenKeywordCount] = {
    "background", "music",      "clock",       "palette", "tooltip_font", "tooltip",
    "tooltip_area", "strings",  "dual_button", "delayed", "help_overlay", "stacked_list",
};

enum WidgetKeyword : int32_t {
  kWidgetAnimation,
  kWidgetStartedAnimation,
  kWidgetPushButton,
  kWidgetFlashingButton,
  kWidgetCentredTextButton,
  kWidgetTextButton,
  kWidgetClickArea,
  kWidgetImage,
  kWidgetImageGauge,
  kWidgetDesignView,
  kWidgetRadioGroup,
  kWidgetFrameBox,
  kWidgetSlider,
  kWidgetStatsPanel,
  kWidgetMissionPanel,
  kWidgetItemPanel,
  kWidgetTextLabel,
  kWidgetToggleButton,
  kWidgetKeywordCount
};

inline constexpr const char* kWidgetKeywordWords[kWidgetKeywordCount] = {
    "animation",   "started_animation", "button",      "flashing_button", "centred_text_button",
    "text_button", "click_area",        "image",       "image_gauge",     "design_view",
    "radio_group", "frame_box",         "slider",      "stats_panel",     "mission_panel",
    "item_panel",  "label",             "toggle_button",
};

// The message box's own keyword: its message label.
inline constexpr const char* kMessageBoxKeyword = "message";

enum TypedCommand : int32_t {
  kTypedAllMissions,   // every mission of state 0..3 listed
  kTypedAllParts,      // every part type unlocked
  kTypedRefill,        // the design's parts back to their types' amounts
  kTypedLevel0,        // the current mission's level reached: 0, 1, 2, 3
  kTypedLevel1,
  kTypedLevel2,
  kTypedLevel3,
  kTypedAllProgress,   // progress bits 0x1F
  kTypedCommandCount
};

inline constexpr const char* kTypedCommandWords[kTypedCommandCount] = {
    "showmissions", "allparts", "refill", "level0", "level1", "level2", "level3", "progress",
};

// The index of `word` in `words` ignoring case, or `count` for none.
int32_t FindKeyword(const char* word, const char* const* words, int32_t count);
