// Computations over a design: the statistics summed over its parts' types,
// the composite model (every part's meshes, nodes and materials in one model
// with one set of animations and an animation set for the game engine) with
// the design's extents, and the player's sound set from the parts' sounds.
#pragma once
#include <cstdint>

#include "engine/anim_sets.h"
#include "g3d/model.h"
#include "g3d/vec3.h"

class Part;
class PartList;
struct KeyframeAnimation;
struct SoundSet;

// The composite model's name.
constexpr const char* kDesignModelName = "design.mdl";

class DesignStats {
 public:
  uint32_t nodeCount = 0, meshCount = 0, faceCount = 0, vertexCount = 0, materialCount = 0;
  float weight = 0.0f;
  float flaggedWeight = 0.0f;
  float power = 0.0f, motionCoefficient = 0.0f, drag = 0.0f;
  uint16_t capacity = 0;
  uint16_t amount = 0;
  float consumption = 0.0f;
  uint32_t flags = 0;
  uint32_t normalFlags = 0;
  uint8_t normalGrade = 0;
  uint32_t mirroredFlags = 0;
  uint8_t mirroredGrade = 0;
  float weightedFactorSum = 0.0f;
  float factorAverage = 0.0f;
  uint8_t animationSlots[ASET_SLOTS] = {};
  uint8_t voice[2] = {0, 0};

  void Reset() { *this = DesignStats{}; }
  // One part, and with `recursive` its subtree (children before the rest of
  // the part, so a parent's voice letters win).
  void AddPart(const Part* part, bool recursive);
};

class DesignModel {
 public:
  DesignStats stats;
  Model model = {};
  float mountHeight = 0.0f;
  Vec3 category6Offset = {0, 0, 0};
  float width = 0.0f, depth = 0.0f, height = 0.0f;
  AnimSet animSet = {};
  KeyframeAnimation* animations[ASET_SLOTS] = {};

  // The tree under root; the extents walk `list`, which must hold the tree.
  void Build(Part* root, const PartList& list);
  void Build(Part* root);  // over the current design's list
  void Free();
  void AddPartTree(Part* part, int32_t parent_node, uint32_t material_base);

 private:
  Part* category6_ = nullptr;
};

// A composite clip of `node_count` empty tracks named after the action slot
// (the engine's slot names, aset_slot_zero_name for slot 0), or null.
KeyframeAnimation* DesignModelNewAnimation(int32_t slot, uint32_t node_count);
// Merges a part's clip into the composite at the part's first node: lengths
// matched, tracks below the part's node count moved, masks and flags joined,
// events appended while there is room.
void DesignModelMergeAnimation(KeyframeAnimation* composite, KeyframeAnimation* part, uint32_t node_base,
                               uint32_t part_node_count);
// Frees a clip built in memory here (tracks, keys and record).
void DesignModelFreeAnimation(KeyframeAnimation* clip);

// Appends a variant per named sound of every part of the list, in list order,
// to the slot's chain.
void DesignSoundSetFill(SoundSet* set, const PartList& list);
void DesignSoundSetFill(SoundSet* set);
