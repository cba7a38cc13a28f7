/*
 * Adds up the figures of a design part by part, optionally following the sockets. The average and
 * the heavy flag are worked out anew on every call, so the totals can be read after any part.
 */
#include "front/front_tuning.h"
#include "g3d/model.h"
#include "game/design_model.h"
#include "game/part.h"
#include "game/part_type.h"

void DesignStats::AddPart(const Part* part, bool recursive) {
  const PartType* type = part->type;
  if (const Model* m = part->model) {
    nodeCount += m->node_count;
    materialCount += m->material_count;
    if (m->mesh_set_count > 0) {
      const MeshSet& set = m->mesh_sets[0];
      meshCount += set.mesh_count;
      for (uint32_t i = 0; i < set.mesh_count; ++i) {
        faceCount += set.meshes[i].face_count;
        vertexCount += set.meshes[i].vertex_count;
      }
    }
  }
  flags |= type->flags;
  const uint32_t side = type->flags & kPartSideFlags;
  (part->mirrored ? mirroredFlags : normalFlags) |= side;
  if (type->flags & kPartFlagGraded) {
    uint8_t& grade = part->mirrored ? mirroredGrade : normalGrade;
    if (type->grade > grade) grade = type->grade;
  }
  for (int32_t j = 0; j < ASET_SLOTS; ++j)
    if (type->NamesAnimation(j)) animationSlots[j] = 1;
  // Slots 20 and 21 simply mirror 9 and 10, whatever a type names for them itself.
  animationSlots[20] = animationSlots[9];
  animationSlots[21] = animationSlots[10];
  if (recursive)
    for (int32_t s = 0; s < part->socketCount; ++s)
      if (part->sockets[s].attached) AddPart(part->sockets[s].attached, true);
  if (type->category != 9) capacity = uint16_t(capacity + type->capacity);
  amount = uint16_t(amount + part->amount);
  consumption += type->consumption;
  weight += type->weight;
  if (type->flags & kPartFlagHeavy) flaggedWeight += type->weight;
  weightedFactorSum += type->weight * float(type->factor);
  // A design of no weight has no average and no heavy share.
  const bool weighed = weight > 0.0f;
  // Weights of 10 and 30 with factors 2 and 4 give (20 + 120) / 40 = 3.5.
  factorAverage = weighed ? weightedFactorSum / weight : 0.0f;
  // One heavy type has already set the flag through its own flags; here the share of heavy weight
  // decides instead.
  if (weighed && flaggedWeight / weight > kHeavyShareThreshold)
    flags |= kPartFlagHeavy;
  else
    flags &= ~kPartFlagHeavy;
  power += type->power;
  motionCoefficient += type->motionCoefficient;
  drag += type->drag;
  // The last voice stored wins. Attached parts were added above, so a part's own voice overrides
  // theirs.
  if (type->voice[0] != 0) {
    voice[0] = type->voice[0];
    voice[1] = type->voice[1];
  }
}
