// The natives' open constants: scales, factors, limits and default values.
#pragma once
#include <cstdint>

#include "g3d/vec3.h"

// The random natives multiply the standard pseudo-random integer by this.
inline constexpr float kNatRandomScale = 1.0f / 32767.0f;
// Game milliseconds to seconds (nat_time_seconds, nat_sound_length).
inline constexpr float kNatSecondsPerMs = 0.001f;
// Script seconds to the object timers' and lifetimes' milliseconds.
inline constexpr double kNatMsPerSecond = 1000.0;
// Pushed for an invalid sector or face, and by the vector natives' fallbacks.
inline constexpr Vec3 kNatDefaultVector = {0.0f, 0.0f, 0.0f};
// Frame-stepping animators: a rate of 0 or less becomes this (frames per second).
inline constexpr float kNatDefaultFrameRate = 15.0f;
// The weapon repeat and cool-down natives ignore values below this; the
// interval native values not above it.
inline constexpr float kNatWeaponValueLimit = 0.0f;
// Levels and rates of the face natives are compared with this.
inline constexpr float kNatFaceLimit = 0.0f;
// A pulse rate times this is the looping ramp's seconds to one end.
inline constexpr float kNatPulseFactor = 1.0f;
// A face scroll speed times this is texture units per second.
inline constexpr float kNatScrollFactor = 1.0f;
// Movers: a speed in world units per second times this; 0.5 when the product is 0.
inline constexpr float kNatMoverSpeedScale = 1.0f;
inline constexpr float kNatMoverFallbackSpeed = 0.5f;
// nat_obj_ramp_light's rate times this is the ramp's seconds.
inline constexpr float kNatLightRampScale = 1.0f;
// Sound: distances times this; the object forms' default far distance, the
// point form's, and the default near distance.
inline constexpr float kNatSoundDistanceScale = 1.0f;
inline constexpr float kNatSoundFarDefault = 2.5f;
inline constexpr float kNatSoundFarAtPoint = 2.5f;
inline constexpr float kNatSoundNearDefault = 0.5f;
inline constexpr float kNatSoundVolumeMax = 1.5f;
// nat_attr_start_timer refuses a period below this (seconds).
inline constexpr float kNatItemTimerMinimum = 0.001f;
// Value lists hold at most this many values; a larger request leaves the list empty.
inline constexpr int32_t kNatListMax = 4096;
// Texts of the print natives and the level message.
inline constexpr int32_t kNatPrintIntMax = 31;
inline constexpr int32_t kNatPrintVectorMax = 39;
inline constexpr const char* kNatNotAVectorText = "not a vector";
inline constexpr const char* kNatLevelMessagePrefix = "Level: ";
inline constexpr const char* kNatLevelMessageTitle = "Mission";
inline constexpr int32_t kNatLevelMessageMax = 127;
// nat_obj_apply_properties copies at most this many characters.
inline constexpr int32_t kNatPropertyTextMax = 1799;
