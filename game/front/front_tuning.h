// The front end's open constants: fixed reals and limits chosen for this
// system where the design leaves them free.
#pragma once
#include <cstdint>

// Key-frame tools.
constexpr float kKeySnapTolerance = 0.001f;     // time units: a key this near is hit exactly
constexpr float kEndEventFactor = 0.95f;        // of the clip's length
constexpr uint32_t kReverseMaxLength = 4096;    // longer clips are not resampled

// Design statistics.
constexpr float kHeavyShareThreshold = 0.5f;    // flagged weight over all weight

// 3D views.
constexpr float kViewAngleScale = 0.01f;        // degrees per unit of a view-angle message (4100: 41 degrees)
constexpr float kOrbitSize = 1.0f;              // a new orbit view sees this extent at its start distance
constexpr float kViewHalfFactor = 0.5f;         // half angles and half extents
constexpr float kFitMargin = 2.0f;              // a fitted box's corners stay inside at any orientation
constexpr float kLightOffIntensity = 1.0e-4f;   // lights at most this bright are not registered
constexpr float kViewAngleMin = 1.0f;           // degrees; the camera's own range
constexpr float kViewAngleMax = 170.0f;
constexpr float kTurnRate = 30.0f;              // degrees of heading per second of Turn
constexpr float kShowcaseKindThreshold = 0.5f;  // a random fraction at least this grows kind 2
constexpr float kShowcaseSeconds = 12.0f;       // each showcase design is shown this long
constexpr int32_t kShowcaseDesigns = 7;

// Catalogue grid and statistics panel.
inline constexpr const char* kGridClickSound = "click.wav";
constexpr float kRoundingOffset = 0.5f;         // subtracted before a real's integer part is taken
constexpr float kSpeedScale = 10.0f;            // shown speed per unit of power over weight and drag
constexpr float kPowerScale = 1.0f;
constexpr float kConsumptionThresholds[3] = {0.5f, 1.0f, 2.0f};
constexpr float kAmountFillRate = 40.0f;        // shown amount units per second

// Workshop and credits screens.
inline constexpr const char* kWorkshopDefinition = "workshop";
inline constexpr const char* kCreditsDefinition = "credits";
inline constexpr const char* kViewModeDescription = "view_modes";     // two regions: paint, categories
inline constexpr const char* kKindDescription = "design_kinds";       // two regions: kind 2, kind 1
inline constexpr const char* kDefaultAlternateMusic = "track05.wav";  // while action animations play
inline constexpr const char* kCreditsMusic = "track04.wav";
inline constexpr const char* kSpinSound = "spin_loop.wav";
inline constexpr const char* kWorkshopBox = "msgbox";
inline constexpr const char* kClearForHelpText = "help_clears_design";
inline constexpr const char* kKindChangeTexts[2] = {"kind_change_to_2", "kind_change_to_1"};  // by region 1, 2
constexpr float kHintScale = 1.0f / 32768.0f;   // h1: the random number to 0..1
constexpr float kHintSpread = 40.0f;            // h2: seconds
constexpr float kHintLead = -20.0f;             // h3: hints come 20 to 60 seconds apart
constexpr int16_t kAnimationTogglePoint[2] = {320, 410};  // where the workshop's toggles lie
constexpr int16_t kActionTogglePoint[2] = {320, 470};
constexpr int16_t kCreditsSplitGap = 10;        // pixels each side of the centre
constexpr float kCreditsFadeLead = 1.0f;        // seconds

// Design assembly view.
constexpr float kSpinSpeed = 45.0f;             // degrees per second of a spin
constexpr float kPitchSpinOffset = -180.0f;     // the pitch spin sends (angle - offset) mod 360 - 180
constexpr float kSnapDistance = 24.0f;          // screen pixels between a plug and a socket that snap
constexpr float kHelpDistance = 8.0f;           // screen pixels around a joint that answer its help
constexpr uint32_t kBlinkMilliseconds = 500;
constexpr int32_t kSocketMarkerHalf = 6;
constexpr int32_t kHeldPlugMarkerHalf = 7;
constexpr int32_t kPlugMarkerHalf = 5;
constexpr uint8_t kLastUnpaintableIndex = 4;    // mask indices 0..4 are never repainted
// Paint colours 1..8: the brightest entry of the demo palette's red, orange,
// yellow, green, cyan, blue, purple and grey ramps (the workshop's swatches).
constexpr uint8_t kPaintColours[9] = {0, 79, 95, 111, 127, 159, 175, 191, 31};
inline constexpr const char* kDropSound = "part_drop.wav";
inline constexpr const char* kRemoveSound = "part_remove.wav";
inline constexpr const char* kFillSound = "part_fill.wav";
inline constexpr const char* kSnapSound = "part_snap.wav";
inline constexpr const char* kNoFitSound = "part_nofit.wav";
inline constexpr const char* kDetachSound = "part_detach.wav";
inline constexpr const char* kTrashSound = "part_trash.wav";
inline constexpr const char* kPaintSound = "part_paint.wav";

// Item text panel and delayed tooltip.
constexpr float kItemWeightDecimalsBelow = 10.0f;  // lighter types show one decimal
constexpr float kTooltipHoverDelay = 1.0f;         // seconds before the preview plays
constexpr float kTooltipPreviewRate = 8.0f;        // preview frames per second
inline constexpr const char* kTooltipSelectSound = "part_select.wav";

// Text crawl: the projection of its text plane onto screen rows 50..479.
// t = (i - R0) * R1 runs 0..1 down the screen; D = R2 - t * R3 runs 4..1, so
// x0 = D * R4 - R5 - R6 stays in 0..225 and rows recede toward the top. With
// S3 = S2 * (1 - R3 / R2) the plane keeps its shape while it scrolls: the
// bottom row reaches the text's end at k = 4 / S1, the top at k = 5 / S1.
constexpr double kCrawlS1 = 0.0096;
constexpr double kCrawlS2 = 0.5;
constexpr double kCrawlS3 = 0.125;
constexpr double kCrawlR0 = 0.0;
constexpr double kCrawlR1 = 1.0 / 429.0;
constexpr double kCrawlR2 = 4.0;
constexpr double kCrawlR3 = 3.0;
constexpr double kCrawlR4 = 75.0;
constexpr double kCrawlR5 = 74.5;
constexpr double kCrawlR6 = 0.5;
constexpr int32_t kCrawlMaxLines = 200;  // text lines kept; the rest are reported and dropped
inline constexpr const char* kCrawlPalette = "crawl.cmp";
inline constexpr const char* kCrawlText = "crawl.crl";
inline constexpr const char* kCrawlMovie = "crawl.cmv";

// Start-up sequence and title screen.
inline constexpr const char* kTitleDefinition = "title";
constexpr float kTitleFadeInSeconds = 2.0f;
constexpr float kTitleHoldSeconds = 3.0f;  // the fade-out lasts as long
inline constexpr const char* kStartupQuestionBox = "startup_question";
inline constexpr const char* kStartupQuestionText = "startup_question";
inline constexpr const char* kStartupFirstMovie = "story1.flc";
inline constexpr const char* kStartupSecondMovie = "story2.flc";
