// The words of part-type files (docs/formats/part-type.md), in one place.
#pragma once
#include <cstdint>

constexpr const char* kPartBlockWord = "part";
constexpr const char* kAnimationsEndWord = "end_animations";
constexpr const char* kSoundsEndWord = "end_sounds";
constexpr const char* kKind1Word = "one";
constexpr const char* kKind2Word = "two";
constexpr const char* kModelExtension = ".mdl";
constexpr const char* kPreviewExtension = ".flc";
constexpr const char* kImageExtension = ".bmp";
constexpr const char* kIconSuffix = "_icn.bmp";
constexpr const char* kPartFilePattern = "*.prt";

// Consumption and power factor are read as given x these.
constexpr float kConsumptionScale = 0.01f;
constexpr float kPowerScale = 0.01f;

enum PartKeyword : int32_t {
  kWordEnd, kWordAnimations, kWordCapacity, kWordDrag, kWordConsumption, kWordFactor, kWordMotion,
  kWordIcon, kWordImage, kWordGrade, kWordModel, kWordTitle, kWordDescription, kWordAliases,
  kWordWeight, kWordKind, kWordSounds, kWordReward, kWordPreview, kWordPower, kWordCategory,
  kWordVoice, kWordFirstFlag,
};
constexpr int32_t kPartKeywordCount = 46;
constexpr int32_t kFlagKeywordCount = kPartKeywordCount - kWordFirstFlag;

// The 46 keywords in the order they are compared.
extern const char* const kPartKeywords[kPartKeywordCount];

// What each flag keyword does: set bits, or clear them.
struct FlagKeywordEffect {
  uint32_t bits;
  bool set;
};
extern const FlagKeywordEffect kFlagKeywordEffects[kFlagKeywordCount];

// Category words in the order they are compared; the category-9 word is the
// capacity keyword.
struct CategoryWord {
  const char* word;
  int32_t category;
};
constexpr int32_t kCategoryWordCount = 8;
extern const CategoryWord kCategoryWords[kCategoryWordCount];
