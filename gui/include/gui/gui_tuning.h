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
