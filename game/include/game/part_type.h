// Part types: the entries of the parts catalogue, read from keyword blocks of
// part-type files (docs/formats/part-type.md). A type names its models,
// animations by action slot and sounds by sound slot, carries the numbers the
// design statistics sum, and is counted by its live parts: the shared models
// and its four animations live while a part of the type exists.
#pragma once
#include <cstdint>

#include "engine/anim_sets.h"
#include "engine/sound_sets.h"
#include "g3d/scene_instance.h"
#include "platform/string_list.h"
#include "platform/text_string.h"

class Part;
class Surface;
class TextReader;
struct AnimPlayer;
struct KeyframeAnimation;
struct Matrix34;
struct Model;

constexpr int32_t kCategoryNone = 11;
constexpr int32_t kCategoryRoot = 5;
constexpr int32_t kSoundSlots = SFX_SLOT_COUNT + 1;  // slot 0 is never named

// Flag bits a type's lines and category set.
constexpr uint32_t kPartFlagHeavy = 0x10;            // counts towards the flagged weight
constexpr uint32_t kPartFlagRoot = 0x20000000;
constexpr uint32_t kPartFlagGraded = 0x40000000;
constexpr uint32_t kPartFlagRequired = 0x80000000;
constexpr uint32_t kPartSideFlags = 0x5023F800;      // kept apart for normal and mirrored parts

class PartType {
 public:
  int32_t refCount = 0;
  uint8_t lockedAtStart = 0;
  uint8_t unlocked = 1;
  int32_t category = kCategoryNone;
  int32_t kindMask = 3;
  TextString name;
  TextString displayName;
  TextString description;
  TextString previewFile;
  Surface* smallImage = nullptr;
  Surface* icon = nullptr;
  TextString modelFile;
  TextString mirroredModelFile;
  StringList furtherNames;
  uint8_t voice[2] = {0, 0};
  TextString animationFiles[ASET_SLOTS];
  TextString soundFiles[kSoundSlots];
  uint16_t capacity = 0;
  float consumption = 0.0f;
  uint8_t grade = 0;
  uint8_t factor = 1;
  float weight = 100.0f;
  float power = 0.0f;
  float motionCoefficient = 0.0f;
  float drag = 0.0f;
  uint32_t flags = kPartFlagHeavy;
  SceneInstance sharedInstance;
  Model* normalModel = nullptr;
  Model* mirroredModel = nullptr;
  KeyframeAnimation* idleAnimation = nullptr;            // slot 2
  KeyframeAnimation* mirroredIdleAnimation = nullptr;    // slot 18
  KeyframeAnimation* actionAnimation = nullptr;          // slot 17
  KeyframeAnimation* mirroredActionAnimation = nullptr;  // slot 19

  // Reads one block from a reader that has just cut the block keyword; the
  // rest of that line is the name. Never fails: unknown keywords are traced.
  explicit PartType(TextReader& reader);
  PartType(const PartType&) = delete;
  PartType& operator=(const PartType&) = delete;
  ~PartType() { Destroy(); }
  void Destroy();

  void ReadAnimationBlock(TextReader& reader);
  void ReadSoundBlock(TextReader& reader);
  // A new model each call, every material frame in the category's colour.
  Model* LoadModel(bool mirrored);
  Part* CreatePart();
  void Release();
  KeyframeAnimation* GetIdleAnimation();
  KeyframeAnimation* GetActionAnimation();
  KeyframeAnimation* GetMirroredIdleAnimation();
  KeyframeAnimation* GetMirroredActionAnimation();
  void FreeAnimations();
  void FreeModels();
  int32_t UpdateSharedInstance(const Matrix34* placement, AnimPlayer* player, bool mirrored);

  bool NamesAnimation(int32_t slot) const { return slot >= 0 && slot < ASET_SLOTS && animationFiles[slot].length > 0; }

 private:
  void ReadLine(TextReader& reader, const char* keyword, bool* ended);
  void ApplyCategory(const char* word);
  void ApplyDefaults();
  KeyframeAnimation* SlotAnimation(KeyframeAnimation** held, int32_t slot);

  float powerFactor_ = 0.0f;
  bool destroyed_ = false;
};

// Every type in load order and a hash from name to type; owns the types.
class PartCatalogue {
 public:
  PartType** types = nullptr;
  int32_t count = 0;
  int32_t capacity = 0;
  struct NameHash* hash = nullptr;

  bool Append(PartType* type);
};

extern PartCatalogue gPartCatalogue;

// Reads every part-type file the pattern lists (in listing order, blocks in
// file order), then hashes the names; a later block of a name already read is
// traced and not found by name. Returns the number of types read.
int32_t PartCatalogueLoad(const char* pattern);
// Reads the blocks of one file into the catalogue (before hashing).
void PartCatalogueReadFile(const char* file_name);
// Builds the name hash over the types read so far.
void PartCatalogueHash();
void PartCatalogueFree();
// Null for a null or empty name or without a hash.
PartType* FindPartType(const char* name);
