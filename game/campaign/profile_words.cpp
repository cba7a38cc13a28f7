/*
 * Turns the first word of a profile or design line into an index that callers can switch on, and
 * supplies the same words to the code that writes those files.
 */
#include "campaign/profile_words.h"

#include <strings.h>

#include "campaign/mission_words.h"

// The order must match enum ProfileKeyword, because a word's position here is its enum value.
const char* const kProfileKeywords[kProfileKeywordCount] = {
    kTitleWord, "brightness", "screen_size", "music_volume", "sound_volume", "subtitles",
    "progress", "setup", "parts", "missions", "design", kEndWord,
};

// The parts word is the profile's unlocked-part-types word.
const char* const kDesignKeywords[kDesignKeywordCount] = {
    "machine", kTitleWord, "parts", "colours", "joints", kEndWord,
};

namespace {

// An empty token matches no word and gives -1, so blank lines need no special case.
int32_t index_in(const char* const* words, int32_t count, const char* token) {
  for (int32_t k = 0; k < count; ++k)
    if (strcasecmp(token, words[k]) == 0) return k;
  return -1;
}

}  // namespace

int32_t ProfileKeywordIndex(const char* token) { return index_in(kProfileKeywords, kProfileKeywordCount, token); }
int32_t DesignKeywordIndex(const char* token) { return index_in(kDesignKeywords, kDesignKeywordCount, token); }
