// The game's script commands: level scripts speak lines with subtitles, offer
// answers, ask about the machine and the camera, lock and unlock part types
// and missions, change the player's items and controls and start movies. The
// names and arguments are on docs/formats/script-commands.md.
#pragma once
#include <cstdint>
#include <string>

class DesignStats;

// Reading time of a line without a voice: trunc(characters of its key x k1 x
// k2 - k3) ms; a wait of at most the threshold does not sleep.
inline constexpr double kReadingSecondsPerCharacter = 0.08;
inline constexpr double kReadingMsPerSecond = 1000.0;
inline constexpr double kReadingLeadMs = 200.0;
inline constexpr int32_t kSleepThresholdMs = 100;
// A picked answer's voice is followed by this pause.
inline constexpr int32_t kChoiceVoicePauseMs = 750;
// The first item kind bonus missions give.
inline constexpr int32_t kBonusItemFirstKind = 34;
// Voice names hold at most this many characters.
inline constexpr int32_t kVoiceNameMax = 15;
// The voice patterns, formatted with a number; characters 3 and 4 then become
// the voice letters.
inline constexpr const char* kVoicePattern = "vo__%03d.wav";
inline constexpr const char* kVoicePatternB = "vo__b%02d.wav";
// The number a B voice set uses for numbers from 500 on.
inline constexpr int32_t kVoiceBLimit = 500;
inline constexpr int32_t kVoiceBFallback = 30;

// Registers the 35 commands with the script system's global names; once, after
// the script system starts.
void RegisterGameScriptCommands();

// The voice of the machine's voice set: a B set formats its pattern with the
// number (30 from 500 on); others keep the base name, or without one format
// the general pattern with the number remapped for their letters; then letters
// 3 and 4 of a name of 4 or more become the voice letters. Without statistics
// or voice letters the base name is kept. At most 15 characters.
std::string BuildVoiceFileName(const char* base, int32_t number, const DesignStats* stats);
