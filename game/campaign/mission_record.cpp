// Reading mission blocks, the mission list and the current mission.
#include <cstring>
#include <strings.h>

#include "engine/items.h"
#include "game/missions.h"
#include "campaign/mission_words.h"
#include "platform/file_kinds.h"
#include "platform/runtime.h"
#include "platform/string_list.h"
#include "platform/text_reader.h"
#include "front/keyword_lines.h"

// Owns its records: MissionListReadFile allocates them and Clear deletes them.
MissionList gMissionList;
MissionRecord* CurrentMission = nullptr;

namespace {

constexpr uint8_t kNoDifficulty = 0xFF;  // an objective level outside 0..2: never counted

// A level argument of 0..2, or -1.
int32_t read_level(TextReader& reader) {
  int32_t level = -1;
  reader.ReadInt(&level);
  return level >= 0 && level < kMissionLevels ? level : -1;
}

}  // namespace

// Reads the rest of an objective line in file order: level, item kind, then the remaining words as
// the shown text.
MissionObjective::MissionObjective(TextReader& reader) {
  int32_t n = -1;
  reader.ReadInt(&n);
  level = n >= 0 && n < kMissionLevels ? uint8_t(n) : kNoDifficulty;
  reader.ReadInt(&itemKind);
  ReadRestOfLine(reader, &text);
  // The objective stays in the mission after the report. As MissionEvaluate still counts it, the
  // mission cannot be won at that level.
  if (!KindIsValid())
    SYS_REPORT("%s(%d): objective item kind %d is outside 0..%d; it is never met", reader.FileName(),
               reader.LineNumber(), itemKind, ITEM_KIND_COUNT - 1);
}

bool MissionObjective::KindIsValid() const { return itemKind >= 0 && itemKind < ITEM_KIND_COUNT; }

// Expects the reader just after the block word, with the name next on the same line. It then
// consumes lines up to the end word or the end of the file, so the caller's loop goes on behind
// the block.
MissionRecord::MissionRecord(TextReader& reader) {
  reader.NextTokenInto(name);
  bool state_given = false;
  bool ended = false;
  while (!ended && reader.NextLine()) {
    const char* keyword = reader.NextToken();
    const int32_t k = MissionKeywordIndex(keyword);
    switch (k) {
      case kMissionWordDescription: ReadRestOfLine(reader, &description); break;
      case kMissionWordTitle: ReadRestOfLine(reader, &title); break;
      case kMissionWordPosition: reader.ReadPoint(&mapX, &mapY); break;
      case kMissionWordObjective:
      case kMissionWordRightObjective:
        // The objective's constructor reads the rest of this line. The keyword itself is gone by
        // then, so the column is set here afterwards.
        objectives.emplace_back(reader);
        objectives.back().secondColumn = k == kMissionWordRightObjective;
        break;
      case kMissionWordReward:
        // A level outside 0..2 leaves the remaining token unread and changes no reward; the
        // briefing case works the same way.
        if (int32_t level = read_level(reader); level >= 0) reader.NextTokenInto(rewardPartTypes[level]);
        break;
      case kMissionWordBriefing:
        if (int32_t level = read_level(reader); level >= 0) reader.NextTokenInto(briefingFiles[level]);
        break;
      case kMissionWordSuccessVoice: reader.NextTokenInto(successVoice); break;
      case kMissionWordBonus:
      case kMissionWordFinal:
      case kMissionWordGate:
      case kMissionWordTraining:
      case kMissionWordLeadIn:
        // Maps the word to the state by distance, so the five words from bonus to lead_in and the
        // state constants must keep the same order. For gate, k is 10 and bonus is 8, which gives
        // kMissionBonus + 2. If a block has several such words, the last one counts.
        state = uint32_t(k - kMissionWordBonus + kMissionBonus);
        state_given = true;
        break;
      case kMissionWordEnd: ended = true; break;
      default:
        // A line without a token gives an empty keyword and is passed over without a report.
        if (*keyword)
          SYS_REPORT("%s(%d): mission %s: unknown keyword %s", reader.FileName(), reader.LineNumber(),
                     name.text ? name.text : "", keyword);
        break;
    }
  }
  // A block with no state word is listed from the start. Bonus, gate and final missions stay off
  // the list until MissionApplyOutcome opens them.
  listed = !state_given || state == kMissionCampaign;
}

void MissionRecord::ClearMetFlags() {
  for (MissionObjective& o : objectives) o.met = 0;
}

// Rewrites the flag of every objective, so nothing stays from an earlier call. An objective is met
// when `count` returns non-zero for its item kind; a null `count`, another difficulty, or a
// training or lead-in mission gives unmet.
void MissionRecord::MarkObjectives(int32_t (*count)(int32_t kind, void* context), void* context) {
  const bool counted = state != kMissionTraining && state != kMissionLeadIn;
  const int32_t difficulty = Difficulty();
  for (MissionObjective& o : objectives)
    o.met = counted && o.level == difficulty && o.KindIsValid() && count && count(o.itemKind, context) != 0;
}

// Pointers to the records dangle after this, which is why MissionListFree also resets
// CurrentMission.
void MissionList::Clear() {
  for (MissionRecord* m : missions) delete m;
  missions.clear();
}

// Compares without case and returns the first match in load order, so a later mission of the same
// name is not reached by name.
MissionRecord* MissionList::Find(const char* mission_name) const {
  if (!mission_name) return nullptr;
  for (MissionRecord* m : missions)
    if (m->name.text && strcasecmp(m->name.text, mission_name) == 0) return m;
  return nullptr;
}

void MissionListReadFile(const char* file_name) {
  TextReader reader;
  reader.Open(file_name);
  while (reader.NextLine()) {
    if (strcasecmp(reader.NextToken(), kMissionBlockWord) != 0) continue;
    // Kept before the constructor moves the reader on, so the report names the line where the
    // block starts.
    const int32_t line = reader.LineNumber();
    auto* mission = new MissionRecord(reader);
    if (mission->name.length == 0 || std::strchr(mission->name.text, '"')) {
      // Profiles quote mission names.
      SYS_REPORT("%s(%d): mission name \"%s\" is empty or cannot be quoted; block skipped", file_name, line,
                 mission->name.text ? mission->name.text : "");
      // The record is not in the list yet, so nothing else would delete it.
      delete mission;
      continue;
    }
    gMissionList.missions.push_back(mission);
  }
  reader.Close();
}

// Adds to whatever is already loaded, and returns the size of the whole list rather than the
// number just read. The first mission becomes current when none is set.
int32_t MissionListLoad(const char* pattern) {
  StringList files;
  ListFilesMatching(pattern ? pattern : kMissionFilePattern, &files);
  for (StringListNode* f = files.First(); f; f = f->next) MissionListReadFile(f->text.text);
  if (!CurrentMission && !gMissionList.missions.empty()) CurrentMission = gMissionList.missions.front();
  return gMissionList.Count();
}

void MissionListFree() {
  gMissionList.Clear();
  CurrentMission = nullptr;
}
