// The campaign: mission records read from mission files (docs/formats/mission.md),
// the list of every mission, the current mission, and the rules by which a won
// mission raises its level, unlocks its reward and opens further missions.
#pragma once
#include <cstdint>
#include <vector>

#include "platform/text_string.h"

class TextReader;

constexpr int32_t kMissionLevels = 3;   // difficulty levels with their own objectives
constexpr uint8_t kMissionLevelDone = 3;

enum MissionState : uint32_t {
  kMissionCampaign = 0,
  kMissionBonus = 1,
  kMissionFinal = 2,
  kMissionGate = 3,
  kMissionTraining = 4,
  kMissionLeadIn = 5,
};

// Campaign milestones of ProgressFlags.
constexpr uint32_t kMilestoneCampaignOpened = 0x01;  // every campaign mission won once
constexpr uint32_t kMilestoneCampaignDone = 0x02;    // every campaign mission at level 3
constexpr uint32_t kMilestoneBonusDone = 0x04;       // every bonus mission won once
constexpr uint32_t kMilestoneGateWon = 0x08;         // a gate mission won
constexpr uint32_t kMilestoneFinalWon = 0x10;

class MissionObjective {
 public:
  TextString text;
  uint8_t level = 0;       // 0..2 counts; other values never match a difficulty
  int32_t itemKind = 0;    // the engine item kind counted at level end
  uint8_t secondColumn = 0;
  uint8_t met = 0;

  // Reads level, item kind and the rest of the line from the current line.
  explicit MissionObjective(TextReader& reader);
  // An item kind the engine has (0..49); others are never met.
  bool KindIsValid() const;
};

class MissionRecord {
 public:
  uint8_t listed = 0;
  uint8_t briefingSeen = 0;
  uint32_t state = kMissionCampaign;
  uint8_t level = 0;
  TextString name;
  TextString title;
  TextString description;
  TextString briefingFiles[kMissionLevels];
  TextString successVoice;
  int16_t mapX = 0;
  int16_t mapY = 0;
  std::vector<MissionObjective> objectives;
  TextString rewardPartTypes[kMissionLevels];

  // Reads a block from a reader that has just cut the block keyword: the next
  // token is the name, then lines up to the end keyword (or the file's end).
  explicit MissionRecord(TextReader& reader);
  MissionRecord(const MissionRecord&) = delete;
  MissionRecord& operator=(const MissionRecord&) = delete;

  void ClearMetFlags();
  // The difficulty whose objectives, reward and briefing count: min(level, 2).
  int32_t Difficulty() const { return level < kMissionLevels ? level : kMissionLevels - 1; }
  // Marks the objectives at level end: those of the current difficulty are met
  // when `count(kind)` is non-zero; every other one, and every objective of a
  // training or lead-in mission, is not.
  void MarkObjectives(int32_t (*count)(int32_t kind, void* context), void* context);
};

// Every mission of every mission file, in load order; owns the records.
class MissionList {
 public:
  std::vector<MissionRecord*> missions;

  MissionList() = default;
  MissionList(const MissionList&) = delete;
  MissionList& operator=(const MissionList&) = delete;
  ~MissionList() { Clear(); }
  void Clear();
  int32_t Count() const { return int32_t(missions.size()); }
  // The mission of that name, ignoring case, or null.
  MissionRecord* Find(const char* name) const;
};

extern MissionList gMissionList;
extern MissionRecord* CurrentMission;

// Reads the blocks of one file onto the list (an unreadable file adds none).
void MissionListReadFile(const char* file_name);
// Reads every mission file the pattern lists (null: every mission file); the
// first mission read becomes current unless one is. Returns the number of missions.
int32_t MissionListLoad(const char* pattern);
// Frees every record; no mission is current.
void MissionListFree();

// What winning or losing a mission leads to. Computed without changing anything.
struct MissionOutcome {
  bool won = false;
  uint8_t oldLevel = 0;
  uint8_t newLevel = 0;           // the level the mission has once the result is taken
  bool clearBriefingSeen = false; // a campaign mission moved to its next level
  const char* rewardPartType = nullptr;  // the reward of the difficulty played, or null
  uint32_t milestone = 0;         // the milestone bit the win sets, or 0
  bool bonusImage = false;        // a bonus mission's first win
  int32_t imageIndex = 0;         // the result screen's level text and image
  const char* remark = nullptr;   // the sound to play, or null
  const char* film = nullptr;     // the milestone's film, played when the result screen is left
};

// The progress rules for the mission just played, over the list and the flags.
MissionOutcome MissionEvaluate(const MissionRecord& mission, const MissionList& list, uint32_t flags);
// Takes the outcome's effects except the level: unlocks the reward type when
// it exists and is locked, clears briefing seen, and applies the milestone
// (listing, briefing unseen, the current mission, the bit in *flags).
void MissionApplyOutcome(MissionRecord* mission, const MissionOutcome& outcome, MissionList* list,
                         uint32_t* flags);
