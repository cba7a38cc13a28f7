// The words of setup page description files (docs/formats/setup-page.md):
// the page keywords, the prefix and block words, the follow-up words, the
// none word, the two-caption button's key and caption word. Compared ignoring
// case.
#pragma once
#include <cstdint>

enum SetupPageKeyword : int32_t {
  kPageSelector,
  kPageSpriteSet,
  kPageThreeState,
  kPageClickArea,
  kPageRadioGroup,
  kPageDescription,
  kPageLabel,
  kPageHeading,
  kPageCaption,
  kPageBarChart,
  kPageHint,
  kPageAnimation,
  kPageDropDown,
  kPageLabelledButton,
  kPageDelayed,
  kPageDelayedGroup,  // the delayed-action word of the group container
  kPageTextList,
  kPageHypertext,
  kPageDualCaption,
  kPageMarquee,
  kPageTypewriter,
  kPageBand,
  kPageReveal,
  kSetupPageKeywordCount
};

inline constexpr const char* kSetupPageKeywordWords[kSetupPageKeywordCount] = {
    "selector", "sprite_set", "three_state", "click_area", "radio_group", "description",
    "label",    "heading",    "caption",     "bar_chart",  "hint",        "animation",
    "drop_down", "labelled_button", "delayed", "delayed_group", "text_list", "hypertext",
    "dual_caption", "marquee", "typewriter", "band", "reveal",
};

inline constexpr const char* kPagePrefixWord = "prefixed";
inline constexpr const char* kPageTwoLineBlockWord = "block2";
inline constexpr const char* kPageFiveLineBlockWord = "block5";
inline constexpr const char* kPageSelectorFollowUp = "entries";
inline constexpr const char* kPageSpriteSetFollowUp = "sprites";
inline constexpr const char* kPageThreeStateFollowUp = "states";
inline constexpr const char* kPageNoneWord = "none";
// A two-caption button is built only when the setup file holds this key.
inline constexpr const char* kPageDualButtonKey = "dual_button";
inline constexpr const char* kPageDualCaptionWord = "caption";
// The fixed form of the two-caption button: its image and press sound.
inline constexpr const char* kPageDualFixedImage = "setup_dual.bmp";
inline constexpr const char* kPageDualFixedSound = "click.wav";
// The hover sound of labelled buttons.
inline constexpr const char* kPageLabelledHoverSound = "ui_hover.wav";
// The text of a hypertext line whose text is the none word.
inline constexpr const char* kPageNoDescriptionText = "setup_no_description";

// Limits of the counts a page reads; larger or negative ones are clamped with
// a diagnostic.
inline constexpr int32_t kPageTwoLineBlockMax = 2;
inline constexpr int32_t kPageFiveLineBlockMax = 5;
inline constexpr int32_t kPageSelectorEntriesMax = 5;
inline constexpr int32_t kPageThreeStateEntriesMax = 9;
inline constexpr int32_t kPageTextListItemsMax = 3;
inline constexpr int32_t kPageLabelsMax = 5;
// Sprite sets have no slot lines; their count is bounded only against runaway
// files.
inline constexpr int32_t kPageSpritesMax = 64;
