// The composite design model: every part's mesh records (shallow copies),
// nodes (linked into one hierarchy) and material pointers in one model, with
// one clip per action slot merged from the parts' clip files.
#include <cstring>

#include "g3d/keyframe.h"
#include "g3d/library.h"
#include "game/design_model.h"
#include "game/keyframe_tools.h"
#include "game/part.h"
#include "game/part_type.h"
#include "platform/runtime.h"

namespace {

constexpr float kEmptyLow = 3.4e38f;
constexpr float kCompositeSpeed = 15.0f;
constexpr uint32_t kCompositeFlags = 3;
constexpr int32_t kEndEventId = 16;

struct SlotEntry {
  uint32_t flags;
  int32_t value1, value2;
};

// The animation-set entry of each action slot that has a clip.
constexpr SlotEntry kSlotEntries[ASET_SLOTS] = {
    {0x48, 2, 2}, {0x48, 0, 0}, {0x49, 2, 2}, {0x49, 2, 2}, {0x49, 2, 2}, {0x49, 2, 2},
    {0x49, 2, 2}, {0x48, 2, 2}, {0x48, 2, 2}, {0x4A, 3, 3}, {0x4A, 3, 3}, {0x48, 3, 3},
    {0x48, 3, 3}, {0x48, 3, 3}, {0x48, 3, 3}, {0x48, 0, 0}, {0x48, 0, 0}, {0x48, 3, 3},
    {0x48, 0, 0}, {0x48, 0, 0}, {0x48, 3, 3}, {0x48, 3, 3}, {0x48, 2, 2}, {0x48, 2, 2},
};

struct Box {
  // The corners start inverted, so the first point added replaces both. A box that received
  // nothing keeps min above max and must not be measured.
  Vec3 min = {kEmptyLow, kEmptyLow, kEmptyLow};
  Vec3 max = {-kEmptyLow, -kEmptyLow, -kEmptyLow};
};

// The clip group of a part's merged clip by its type's category; -1 keeps the file's.
int64_t group_of(int32_t category, bool mirrored) {
  // The return type is wider than the 32-bit mask, so -1 cannot be mistaken for a group. In
  // categories 3, 4 and 8 the two sides get separate bits: 4 for mirrored parts and 2 for the
  // others.
  switch (category) {
    case 0: return 8;
    case 3:
    case 4:
    case 8: return mirrored ? 4 : 2;
    case 5: return 0x70;
    case 6: return 1;
    default: return -1;
  }
}

// The part-type slot whose file feeds composite slot j, or -1.
int32_t source_slot(const Part* part, int32_t j) {
  const bool mirrored = part->mirrored != 0;
  // Slot 9 is fed only by unmirrored parts and slot 10 only by mirrored ones.
  if (j == 9 && mirrored) return -1;
  if (j == 10 && !mirrored) return -1;
  int32_t s = j;
  // The order of these steps matters. A mirrored part with no file for slot 3 goes from 3 to 2 and
  // then to 18, while an unmirrored one stops at 2. Slots 18 and 19 thus serve only as sources and
  // get no composite clip of their own.
  if (s == 3 && !part->type->NamesAnimation(3)) s = 2;
  if (mirrored && s == 2) s = 18;
  if (mirrored && s == 17) s = 19;
  return s;
}

// Works on a clone, so the given clip keeps its direction and both can be freed separately.
KeyframeAnimation* reversed_copy(const KeyframeAnimation* clip) {
  KeyframeAnimation* copy = KeyframeAnimationClone(clip);
  KeyframeAnimationReverse(copy);
  return copy;
}

}  // namespace

void DesignModelFreeAnimation(KeyframeAnimation* clip) {
  if (!clip) return;
  g3d_anim_free_tracks(clip);
  sys_services()->Free(clip);
}

// Makes an empty clip with one track per composite node, where track t belongs to node t. The
// tracks have no keys until DesignModelMergeAnimation moves some in. Returns null, with nothing
// left allocated, if either allocation fails.
KeyframeAnimation* DesignModelNewAnimation(int32_t slot, uint32_t node_count) {
  HostServices* host = sys_services();
  auto* clip = static_cast<KeyframeAnimation*>(host->Allocate(sizeof(KeyframeAnimation)));
  if (!clip) return nullptr;
  g3d_anim_init(clip);
  std::memset(clip->name, 0, sizeof(clip->name));
  // The name of slot 0 is stored apart from the others, so slot 1 reads entry 0 of the table.
  // Copying one byte less than the zeroed buffer keeps the name terminated.
  std::strncpy(clip->name, slot == 0 ? aset_slot_zero_name : aset_slot_names[slot - 1], sizeof(clip->name) - 1);
  clip->header_value = kCompositeFlags;
  clip->track_count = clip->track_count_copy = node_count;
  clip->group_mask = 0;
  clip->speed = kCompositeSpeed;
  clip->length = 0;
  clip->event_count = 0;
  clip->tracks = nullptr;
  if (node_count > 0) {
    clip->tracks = static_cast<KeyframeTrack*>(host->Allocate(sizeof(KeyframeTrack) * node_count));
    if (!clip->tracks) {
      host->Free(clip);
      return nullptr;
    }
    std::memset(clip->tracks, 0, sizeof(KeyframeTrack) * node_count);
    for (uint32_t t = 0; t < node_count; ++t) clip->tracks[t].node = int32_t(t);
  }
  return clip;
}

// Moves the part's tracks into the composite's range that starts at node_base. Both clips are
// first brought to the longer length: with lengths 20 and 30, the one of 20 is rescaled to 30. The
// part's clip is changed and loses its keys, so it is fit only for freeing afterwards.
void DesignModelMergeAnimation(KeyframeAnimation* composite, KeyframeAnimation* part, uint32_t node_base,
                               uint32_t part_node_count) {
  if (composite->length < part->length) {
    KeyframeAnimationRescale(composite, part->length);
    composite->length = part->length;
  } else if (composite->length > part->length) {
    KeyframeAnimationRescale(part, composite->length);
    part->length = composite->length;
  }
  for (uint32_t i = 0; part->tracks && i < part->track_count; ++i) {
    KeyframeTrack& from = part->tracks[i];
    // A clip may name more tracks than the part has nodes: those have no place.
    if (i >= part_node_count || from.node < 0 || uint32_t(from.node) >= part_node_count) continue;
    if (node_base + i >= composite->track_count) continue;
    KeyframeTrack& to = composite->tracks[node_base + i];
    // The composite takes over the key array. The source's pointer is cleared below, or else
    // freeing the part's clip would free keys that the composite now uses.
    sys_services()->Free(to.keys);
    to = from;
    // Track nodes count from the part's first node: node 2 with a node_base of 7 becomes 9.
    if (to.keys) to.node = from.node + int32_t(node_base);
    from.keys = nullptr;
    from.key_count = 0;
  }
  composite->group_mask |= part->group_mask;
  composite->header_value |= part->header_value;
  for (uint32_t e = 0; e < part->event_count && e < G3D_CLIP_MAX_EVENTS; ++e)
    KeyframeAnimationAddEvent(composite, part->event_times[e], part->event_ids[e]);
}

// Appends the part's meshes, nodes and materials behind those already present, merges its clips
// and then does the same for each part attached to a socket. The counts on entry are the bases for
// all new indices, so they are read before they are raised. A part without a model ends its
// branch.
void DesignModel::AddPartTree(Part* part, int32_t parent_node, uint32_t material_base) {
  const Model* source = part->model;
  if (!source) return;
  if (part->type->category == 6) category6_ = part;
  const uint32_t node_base = model.node_count;
  MeshSet& meshes = model.mesh_sets[0];
  const uint32_t mesh_base = meshes.mesh_count;
  if (source->mesh_set_count > 0 && meshes.meshes) {
    const MeshSet& from = source->mesh_sets[0];
    for (uint32_t i = 0; i < from.mesh_count; ++i) {
      // The copy still points at the geometry of the part's own model, which therefore has to
      // outlive the composite.
      meshes.meshes[mesh_base + i] = from.meshes[i];
      meshes.meshes[mesh_base + i].index = int32_t(mesh_base + i);
    }
    meshes.mesh_count += from.mesh_count;
  }
  // Links are redirected by index into the appended nodes.
  auto redirect = [&](const ModelNode* n) { return n ? &model.nodes[node_base + (n - source->nodes)] : nullptr; };
  for (uint32_t k = 0; model.nodes && k < source->node_count; ++k) {
    const ModelNode& from = source->nodes[k];
    ModelNode& to = model.nodes[node_base + k];
    to = from;
    // With a node_base of 10, a link to the source's node 3 becomes a link to composite node 13;
    // null stays null.
    to.parent = redirect(from.parent);
    to.first_child = redirect(from.first_child);
    to.next_sibling = redirect(from.next_sibling);
    // An index of -1 marks a node without a mesh and must not be shifted.
    if (from.mesh_index != -1) to.mesh_index = from.mesh_index + int32_t(mesh_base);
    to.index = int32_t(node_base + k);
  }
  model.node_count += source->node_count;
  // The source's node 0 becomes the first child of the socket's node. The former first child is
  // stored as its sibling before the parent's link is overwritten, or the other children would be
  // lost. The root part passes -1 and stays unlinked.
  if (parent_node != -1 && model.nodes && source->node_count > 0) {
    ModelNode& parent = model.nodes[parent_node];
    ModelNode& first = model.nodes[node_base];
    first.next_sibling = parent.first_child;
    first.parent = &parent;
    parent.first_child = &first;
    ++parent.child_count;
  }
  if (part->type->category == 0) animSet.node_marks[0] = animSet.node_marks[1] = int32_t(node_base);
  if (part->type->category == 6) animSet.node_marks[2] = int32_t(node_base);

  for (int32_t j = 0; j < ASET_SLOTS; ++j) {
    if (j == 18 || j == 19 || !animations[j]) continue;
    const int32_t s = source_slot(part, j);
    if (s < 0 || !part->type->NamesAnimation(s)) continue;
    // The clip is parsed into a temporary whose keys the merge takes over; what remains is freed
    // whether or not parsing succeeded.
    KeyframeAnimation temp;
    g3d_anim_init(&temp);
    if (g3d_anim_parse(part->type->animationFiles[s].text, &temp)) {
      const int64_t group = group_of(part->type->category, part->mirrored != 0);
      if (group >= 0) temp.group_mask = uint32_t(group);
      DesignModelMergeAnimation(animations[j], &temp, node_base, source->node_count);
    }
    g3d_anim_free_tracks(&temp);
  }

  for (uint32_t m = 0; model.materials && m < source->material_count; ++m)
    model.materials[model.material_count + m] = source->materials[m];
  if (model.materials) model.material_count += source->material_count;
  (void)material_base;

  for (int32_t s = 0; s < part->socketCount; ++s) {
    const PartJoint& socket = part->sockets[s];
    // The socket's node index counts within the part's own model, so the base turns it into a
    // composite index. By now the counts include this part, and the attached one lands behind it.
    if (socket.attached && socket.node)
      AddPartTree(socket.attached, int32_t(node_base) + socket.node->index, model.material_count);
  }
}

void DesignModel::Build(Part* root) { Build(root, gDesign.list); }

// Counts the whole tree first, allocates arrays of exactly that size, fills them and only then
// measures the boxes. The arrays cannot grow later because nodes point at each other inside them.
// Pointers from an earlier build are reset here, not released, so call Free before building again.
void DesignModel::Build(Part* root, const PartList& list) {
  stats.Reset();
  g3d_model_init(&model);
  std::memset(model.name, 0, sizeof(model.name));
  std::strncpy(model.name, kDesignModelName, sizeof(model.name) - 1);
  std::memset(&animSet, 0, sizeof(animSet));
  for (KeyframeAnimation*& clip : animations) clip = nullptr;
  category6_ = nullptr;
  mountHeight = width = depth = height = 0.0f;
  category6Offset = {0, 0, 0};
  if (!root) return;
  stats.AddPart(root, true);

  HostServices* host = sys_services();
  const uint32_t mesh_total = stats.meshCount, node_total = stats.nodeCount;
  // At least one element is requested even for a total of zero, so a null result can be read as a
  // failed allocation.
  model.mesh_sets[0].meshes = static_cast<Mesh*>(host->Allocate(sizeof(Mesh) * (mesh_total ? mesh_total : 1)));
  model.nodes = static_cast<ModelNode*>(host->Allocate(sizeof(ModelNode) * (node_total ? node_total : 1)));
  model.materials = static_cast<TextureSet**>(host->Allocate(sizeof(TextureSet*) * (stats.materialCount + 1)));
  if (model.materials) std::memset(model.materials, 0, sizeof(TextureSet*) * (stats.materialCount + 1));
  // Meshes and nodes are indispensable; without the material array the build goes on and
  // AddPartTree skips the materials.
  if (!model.mesh_sets[0].meshes || !model.nodes) {
    Free();
    return;
  }

  // The clips must exist before AddPartTree runs, since it merges only into slots that have one.
  for (int32_t j = 0; j < ASET_SLOTS; ++j)
    if (j != 18 && j != 19 && stats.animationSlots[j]) animations[j] = DesignModelNewAnimation(j, node_total);

  AddPartTree(root, -1, 0);
  model.mesh_set_count = 1;
  g3d_model_compute_bounds(&model);

  // Every part is placed from the root down before the boxes are taken.
  root->PlaceTree();
  Box own;
  root->AccumulateBounds(&own.min, &own.max);
  Vec3 position;
  root->GetPosition(&position);
  // The distance from the lowest point up to the root's position: a position at 5 with a lowest
  // point at 1 gives 4.
  mountHeight = position.z - own.min.z;
  Box all;
  for (Part* part : list.parts) part->AccumulateBounds(&all.min, &all.max);
  // With no parts the box is still inverted, so the sizes keep their zeros.
  if (!list.parts.empty()) {
    width = all.max.x - all.min.x;
    depth = all.max.y - all.min.y;
    height = all.max.z - all.min.z;
  }
  // Set by AddPartTree to the last category 6 part it visited; the offset is the height of that
  // part's box.
  if (category6_) {
    Box tank;
    category6_->AccumulateBounds(&tank.min, &tank.max);
    category6Offset = {0, 0, tank.max.z - tank.min.z};
  }

  // Missing clips are made by reversing their counterparts. This has to follow the merge, so that
  // the copies contain the tracks of all parts. Slot 4 is derived from 2, while 5 and 6, and
  // likewise 7 and 8, can each stand in for the other.
  if (animations[2] && !animations[4]) animations[4] = reversed_copy(animations[2]);
  for (auto [a, b] : {std::pair{5, 6}, std::pair{7, 8}}) {
    if (animations[a] && !animations[b]) animations[b] = reversed_copy(animations[a]);
    else if (animations[b] && !animations[a]) animations[a] = reversed_copy(animations[b]);
  }
  for (int32_t j : {9, 10}) KeyframeAnimationAddEndEvent(animations[j], kEndEventId);
  for (int32_t j : {17, 20, 21})
    if (animations[j]) animations[j]->header_value |= 0x1;

  for (int32_t j = 0; j < ASET_SLOTS; ++j) {
    if (!animations[j]) continue;
    const SlotEntry& e = kSlotEntries[j];
    animSet.modes[0][j] = {animations[j], e.flags, e.value1, e.value2};
  }
}

// Releases the arrays and clips made by Build. The geometry and textures they refer to belong to
// the parts' models and are left alone.
void DesignModel::Free() {
  HostServices* host = sys_services();
  host->Free(model.mesh_sets[0].meshes);
  host->Free(model.nodes);
  host->Free(model.materials);
  model.mesh_sets[0].meshes = nullptr;
  model.mesh_sets[0].mesh_count = 0;
  model.mesh_set_count = 0;
  model.nodes = nullptr;
  model.node_count = 0;
  model.materials = nullptr;
  model.material_count = 0;
  for (KeyframeAnimation*& clip : animations) {
    DesignModelFreeAnimation(clip);
    clip = nullptr;
  }
  // The set's entries point at the clips just freed, so they must go too.
  std::memset(&animSet, 0, sizeof(animSet));
}
