// The game screen's fixed names and constants that no file format states.
#pragma once
#include <cstdint>

// Files: the HUD definition, the statistics and log font, the extensions of a
// mission's level and text table, the loading picture, its font and text key.
inline constexpr const char* kGameScreenDefinition = "game_hud";
inline constexpr const char* kStatisticsFontName = "ui";
inline constexpr const char* kLevelExtension = ".wld";
inline constexpr const char* kMissionTextExtension = ".str";
inline constexpr const char* kLoadingPicture = "loading.bmp";
inline constexpr const char* kLoadingFontName = "title";
inline constexpr const char* kLoadingTextKey = "loading_level";
// The message box definition of the front end's questions and notices.
inline constexpr const char* kMessageBoxDefinition = "msgbox";
inline constexpr const char* kLevelFailedKey = "level_failed";

// DesignIsComplete's six refusals, in the order they are tested.
inline constexpr const char* kDesignRefusalKeys[6] = {"design_empty",    "design_cannot_move", "design_two_roots",
                                                       "design_loose_parts", "design_cannot_steer", "design_no_fuel"};

// The loading picture's top-left; the text and bar rectangles stand at fixed
// offsets from it.
inline constexpr int32_t kLoadingPictureX = 174;
inline constexpr int32_t kLoadingPictureY = 150;
inline constexpr uint8_t kLoadingTextColour = 96;
inline constexpr uint8_t kLoadingBarColour = 139;

// Design to player: the clearance floor (and the clearance below it), the
// mount-height change ignored, the mass and health factors, the speed factor
// constant and its bounds (crossing one gives the bound).
inline constexpr float kClearanceMinimum = 0.05f;
inline constexpr float kClearanceFloor = 0.05f;
inline constexpr float kMountHeightThreshold = 0.001f;
inline constexpr float kMassFactor = 1.0f;
inline constexpr float kHealthFactor = 1.0f;
inline constexpr float kSpeedFactorConstant = 1.0f;
inline constexpr float kSpeedFactorLower = 0.95f;
inline constexpr float kSpeedFactorUpper = 1.6f;
inline constexpr float kPitchLimitDegrees = 60.0f;

// The frame: speeds below this count as 0; at most this is rest; below this the
// fuel burns at the idle share; gauges at most this blink.
inline constexpr float kSmallSpeed = 0.001f;
inline constexpr float kRestRatio = 0.01f;
inline constexpr float kIdleBurnRatio = 0.1f;
inline constexpr float kIdleBurnShare = 0.1f;
inline constexpr float kGaugeWarningRatio = 0.25f;
// The motion sound's base pitch and its glide and fade time.
inline constexpr float kMotionBasePitch = 0.6f;
inline constexpr float kMotionGlideSeconds = 0.25f;
inline constexpr float kMotionQuietVolume = 0.2f;
// The statistics line: frames per second from frames per millisecond.
inline constexpr float kFrameRateFactor = 1000.0f;
inline constexpr const char* kStatisticsFormat = "%5.1f fps  %.1f %.1f %.1f  %u %u %u %u %u";

// Remarks: the intervals T1..T4 (seconds), the fuel and health ratios, the
// damage step and the random scale.
inline constexpr float kRemarkSpareFuelSeconds = 20.0f;
inline constexpr float kRemarkLowFuelSeconds = 45.0f;
inline constexpr float kRemarkIdleSeconds = 30.0f;
inline constexpr float kRemarkGeneralSeconds = 90.0f;
inline constexpr float kLowFuelRatio = 0.25f;
inline constexpr float kVeryLowFuelRatio = 0.1f;
inline constexpr float kWellRatio = 0.5f;
inline constexpr float kDamageStep = 5.0f;
inline constexpr float kRandomScale = 1.0f / 32768.0f;
inline constexpr const char* kSpareFuelRemark = "remark_spare_fuel.wav";
inline constexpr const char* kDamageRemarks[2] = {"remark_damage_1.wav", "remark_damage_2.wav"};
inline constexpr const char* kLowFuelRemarks[4] = {"remark_fuel_1.wav", "remark_fuel_2.wav", "remark_fuel_3.wav",
                                                   "remark_fuel_4.wav"};
inline constexpr const char* kGeneralRemarks[6] = {"remark_general_1.wav", "remark_general_2.wav",
                                                   "remark_general_3.wav", "remark_general_4.wav",
                                                   "remark_general_5.wav", "remark_general_6.wav"};
inline constexpr const char* kIdleRemarks[3] = {"remark_idle_1.wav", "remark_idle_2.wav", "remark_idle_3.wav"};
inline constexpr const char* kNothingHeldRemark = "remark_nothing_held.wav";

// Voice lines: the key of line n in the mission's table.
inline constexpr const char* kLineKeyFormat = "line%d";
// The objectives panel's text key and its second column's offset in pixels.
inline constexpr const char* kObjectivesKey = "objectives";
inline constexpr int32_t kObjectivesColumn = 60;
// The log's first line and the persistent world's program told by the last debug word.
inline constexpr const char* kLogFirstLine = "message log on";
inline constexpr const char* kDebugProgramName = "game.scp";
// Debug words: the top speed and power ratio they give; the key bound to the debug action.
inline constexpr float kDebugSpeed = 8.0f;
inline constexpr uint32_t kDebugKeyCode = 14;
inline constexpr int32_t kDebugAction = 26;

// Screen size steps and bounds (percent), and its input actions.
inline constexpr int32_t kScreenSizeStep = 10;
inline constexpr int32_t kScreenSizeMinimum = 50;
inline constexpr int32_t kScreenSizeMaximum = 100;
inline constexpr int32_t kActionScreenBigger = 36;
inline constexpr int32_t kActionScreenSmaller = 37;
inline constexpr int32_t kActionPointerMode = 38;

// Cursor shapes: none (pointer mode), the arrow, the help pointer.
inline constexpr int32_t kCursorHidden = 0;
inline constexpr int32_t kCursorArrow = 1;
inline constexpr int32_t kCursorHelp = 3;

// The level end: the fade's length; the seconds of game time not counted as
// play (the clock restarts with the level, so none); whether every Leave
// outside lead-ins clears the display (else only the Leave after the end fade).
inline constexpr float kLevelEndFadeSeconds = 1.5f;
inline constexpr float kElapsedSecondsOffset = 0.0f;
inline constexpr bool kClearDisplayOnLeave = false;
// The number of outcome movies the level end picks from.
inline constexpr int32_t kOutcomeMovieChoices = 3;
// The leave question's and the pause box's texts (the box is the message box definition's).
inline constexpr const char* kLeaveQuestionKey = "leave_level";
inline constexpr const char* kPauseTextKey = "game_paused";
// The help id of the 3D view in help-pointer mode.
inline constexpr int32_t kViewHelpId = 8008;
