/*
 * Matches a mission file word against a table, ignoring case; the index found serves as a
 * MissionKeyword, so table and enum share one order.
 */
#include "campaign/mission_words.h"

#include <strings.h>

const char* const kMissionKeywords[kMissionKeywordCount] = {
    "description", kTitleWord, "position", "objective", "objective_right", "reward", "briefing",
    "success_voice", "bonus", "final", "gate", "training", "lead_in", kEndWord,
};

int32_t MissionKeywordIndex(const char* token) {
  for (int32_t k = 0; k < kMissionKeywordCount; ++k)
    if (strcasecmp(token, kMissionKeywords[k]) == 0) return k;
  return -1;
}
