// The words of mission files (docs/formats/mission.md), in one place. The title
// and end words also serve profiles and design files.
#pragma once
#include <cstdint>

constexpr const char* kMissionBlockWord = "mission";
constexpr const char* kTitleWord = "title";  // also the name line of profiles and designs
constexpr const char* kEndWord = "end";      // also ends the blocks of profiles and designs
constexpr const char* kMissionFilePattern = "*.msn";

enum MissionKeyword : int32_t {
  kMissionWordDescription, kMissionWordTitle, kMissionWordPosition, kMissionWordObjective,
  kMissionWordRightObjective, kMissionWordReward, kMissionWordBriefing, kMissionWordSuccessVoice,
  kMissionWordBonus, kMissionWordFinal, kMissionWordGate, kMissionWordTraining, kMissionWordLeadIn,
  kMissionWordEnd,
};
constexpr int32_t kMissionKeywordCount = 14;

// The 14 keywords in the order they are compared.
extern const char* const kMissionKeywords[kMissionKeywordCount];
// The keyword's index, ignoring case, or -1.
int32_t MissionKeywordIndex(const char* token);
