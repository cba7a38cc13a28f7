// The words of profile files (docs/formats/profile.md) and of the design text
// (docs/formats/design.md), in one place. Their name and end lines use the
// mission files' title and end words.
#pragma once
#include <cstdint>

constexpr const char* kProfileSuffix = ".prf";
constexpr int32_t kProfileSuffixLength = 4;
constexpr const char* kDesignExtension = ".dsn";
constexpr int32_t kDesignExtensionLength = 4;
constexpr const char* kDesignFilePattern = "*.dsn";
constexpr const char* kDefaultDesignName = "unnamed";
constexpr const char* kProfilesFolder = "profiles";

enum ProfileKeyword : int32_t {
  kProfileWordTitle, kProfileWordBrightness, kProfileWordScreenSize, kProfileWordMusicVolume,
  kProfileWordSoundVolume, kProfileWordSubtitles, kProfileWordProgress, kProfileWordSetup,
  kProfileWordParts, kProfileWordMissions, kProfileWordDesign, kProfileWordEnd,
};
constexpr int32_t kProfileKeywordCount = 12;
extern const char* const kProfileKeywords[kProfileKeywordCount];

enum DesignKeyword : int32_t {
  kDesignWordHeader, kDesignWordTitle, kDesignWordParts, kDesignWordColours, kDesignWordJoints, kDesignWordEnd,
};
constexpr int32_t kDesignKeywordCount = 6;
extern const char* const kDesignKeywords[kDesignKeywordCount];

// The keyword's index in the table, ignoring case, or -1.
int32_t ProfileKeywordIndex(const char* token);
int32_t DesignKeywordIndex(const char* token);
