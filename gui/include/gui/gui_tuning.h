// The GUI's fixed constants that no file format states.
#pragma once

// Subtracted before ClipLine truncates a moved end point toward zero.
inline constexpr double kClipLineRounding = 0.001;

// Seconds the pointer rests over a tooltip area before its tooltip shows.
inline constexpr float kTooltipDelaySeconds = 0.6f;
// Screens update their widgets at most once per this many seconds.
inline constexpr float kWidgetUpdateIntervalSeconds = 0.015f;
// An elapsed time within this many seconds of 0 counts as 0.
inline constexpr float kElapsedTolerance = 1e-4f;

// A flashing button's blink period and the timer value at which the phase flips.
inline constexpr float kBlinkPeriodSeconds = 0.5f;
inline constexpr float kBlinkThresholdSeconds = 0.0f;

// Interface sounds (sounds folder).
inline constexpr const char* kDefaultPressSound = "ui_press.wav";
inline constexpr const char* kDefaultHoverSound = "ui_hover.wav";
inline constexpr const char* kMessageBoxOpenSound = "ui_open.wav";

// The image name of a two-image button that shows no image of its own.
inline constexpr const char* kNoImageWord = "none";
// The label style of labelled buttons: break at width, left, top, plain.
inline constexpr const char* kLabelledButtonStyle = "BLUN";

// Sliders step once per this many seconds while a step message holds them.
inline constexpr float kSliderRepeatSeconds = 0.1f;
// A low gauge's highlight shows and hides for this many seconds each.
inline constexpr float kGaugeBlinkHalfSeconds = 0.25f;
// Subtracted from a gauge's fill extent before it is truncated toward zero.
inline constexpr float kGaugeFillCorrection = 0.01f;
// A text field's caret shows and hides for this many seconds each.
inline constexpr float kCaretBlinkSeconds = 0.5f;
// The label style of image panels' captions: break at width, left, top, plain.
inline constexpr const char* kTextListLabelStyle = "BLUN";

// Region maps: the description files' extension, the fixed maps' descriptions
// and their sounds.
inline constexpr const char* kRegionMapExtension = ".rgn";
inline constexpr const char* kViewMenuDescription = "view_menu";
inline constexpr const char* kPaintColoursDescription = "paint_colours";
inline constexpr const char* kCategoryDescriptions[2] = {"categories_1", "categories_2"};
inline constexpr const char* kMenuClickSound = "menu_click.wav";
inline constexpr const char* kMenuHighlightSound = "menu_highlight.wav";
inline constexpr const char* kMenuResetSound = "menu_reset.wav";
inline constexpr const char* kCategorySelectSound = "category_select.wav";
inline constexpr const char* kPaintSelectSound = "paint_select.wav";
// The text field's key click.
inline constexpr const char* kKeyClickSound = "key_click.wav";

// The selection panel: its transitions, its random-design question (a message
// box definition and its text key) and its sounds.
inline constexpr const char* kToPaintAnimation = "to_paint.flc";
inline constexpr const char* kToCategoriesAnimation = "to_categories.flc";
inline constexpr const char* kRandomDesignBox = "msgbox";
inline constexpr const char* kRandomDesignQuestion = "random_design_question";
inline constexpr const char* kViewTransitionSound = "view_transition.wav";
inline constexpr const char* kKindChangeSound = "kind_change.wav";
inline constexpr const char* kRandomWorkingSound = "random_working.wav";
inline constexpr const char* kRandomDoneSound = "random_done.wav";

// The bar chart: values above this are scaled by 1/100 in its second mode; the
// names' font and label style (no break, left, top, plain); the pictures above
// the bars of the three name rows.
inline constexpr float kChartLargeValueThreshold = 100.0f;
inline constexpr const char* kChartLabelFont = "ui";
inline constexpr const char* kChartLabelStyle = "DLUN";
inline constexpr const char* kChartPictureNames[3] = {"chart_mark_a.bmp", "chart_mark_b.bmp", "chart_mark_c.bmp"};

// Stacked entry lists: how fast the cards glide, in pixels per second, and the
// sound of a caption click.
inline constexpr float kStackedGlidePixelsPerSecond = 600.0f;
inline constexpr const char* kStackedClickSound = "ui_press.wav";

// Animated texts. The reveal's count correction is negative so that a count
// falling within float noise below a whole number still reaches it.
inline constexpr float kRevealCountCorrection = -0.001f;
// The typewriter's flight constant: each update moves the flying character
// elapsed x (width - advance) x k x k pixels.
inline constexpr float kTypewriterFlight = 1.5f;
// The ring's cross speed factor and its resting pulse rate (shade levels per second).
inline constexpr float kRingCrossSpeedFactor = 0.25f;
inline constexpr float kRingPulseRate = 64.0f;
// The clock's hours:minutes:seconds.
inline constexpr const char* kClockFormat = "%d:%02d:%02d";

// The markup text panel's links: the sound played when the pointer enters one.
inline constexpr const char* kLinkHoverSound = "ui_hover.wav";

// Drop-down lists nest at most this deep, the root counted.
inline constexpr int32_t kDropDownMaxDepth = 4;

// Animated selectors: the style of their labels (break at width, left, top,
// shadowed); the text keys of the three-state selector's states 7, 8 and 9 in
// the global string table; the text slots' style, the entry's style word
// between this prefix and suffix (break at width, left, top; shadowed).
inline constexpr const char* kSelectorLabelStyle = "BLUO";
inline constexpr const char* kTriStateTextKeys[3] = {"tri_state_low", "tri_state_middle", "tri_state_high"};
inline constexpr const char* kSlotStylePrefix = "BLU";
inline constexpr const char* kSlotStyleSuffix = "O";
