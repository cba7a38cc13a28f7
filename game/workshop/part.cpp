/*
 * Builds and runs the parts of a design, each with its own model, scene instance and animation
 * player, linked into a tree by joints. BuildJoints derives the plug and sockets from the model's
 * meshless nodes, Attach and Detach link a child's plug to a parent's socket, and Mirror swaps in
 * the opposite-handed model when the two do not match. Placement runs from parent to child,
 * because a child takes its transform from a node matrix of its parent. A frame_stamp of -1 marks
 * a pose as stale, and Destroy must run before a part is deleted.
 */
#include "game/part.h"

#include "g3d/anim_player.h"
#include "g3d/camera.h"
#include "g3d/library.h"
#include "g3d/model.h"
#include "g3d/ray_cast.h"
#include "g3d/scene_draw.h"
#include "g3d/texture_set.h"
#include "game/part_type.h"
#include "game/texture_cache.h"
#include "platform/runtime.h"

Design gDesign;

int32_t MirrorCategory(int32_t category) {
  switch (category) {
    case 1: return 3;
    case 3: return 1;
    case 2: return 4;
    case 4: return 2;
    case 7: return 8;
    case 8: return 7;
    default: return category;
  }
}

// Climbs from the part through its plug links, so a part lies in its own subtree and a null part
// gives false. The links must form no ring, or the climb would not end.
bool PartInSubtree(const Part* top, const Part* part) {
  for (const Part* p = part; p; p = p->plug.attached)
    if (p == top) return true;
  return false;
}

namespace {

bool is_side_category(int32_t c) { return c == 1 || c == 3 || c == 7 || c == 8; }

// The socket category of a connector code on a part of category c; -1 for
// none (code 16), -2 for a code that means nothing.
int32_t socket_category(uint32_t code, int32_t c) {
  switch (code) {
    case 1: return 6;
    case 2: return is_side_category(c) ? 4 : 3;
    case 3: return c == 8 ? 4 : 8;
    case 4: return is_side_category(c) ? 2 : 1;
    case 5: return c == 7 ? 2 : 7;
    case 8: return 0;
    case 16: return -1;
    default: return -2;
  }
}

// The instance takes a model of the same hierarchy: fresh node arrays.
bool rebind(SceneInstance* instance, Model* model) {
  HostServices* host = sys_services();
  host->Free(instance->node_matrices);
  host->Free(instance->extra_rotations);
  host->Free(instance->hidden);
  instance->node_matrices = nullptr;
  instance->extra_rotations = nullptr;
  instance->hidden = nullptr;
  const int32_t ok = g3d_inst_bind_model(instance, model);
  instance->frame_stamp = -1;
  return ok != 0;
}

// The six tests are independent, so a box that starts inverted takes its first point on both
// sides: min.x 1000, max.x -1000 and p.x 2 leave both at 2.
void widen(Vec3* min, Vec3* max, const Vec3& p) {
  if (p.x < min->x) min->x = p.x;
  if (p.y < min->y) min->y = p.y;
  if (p.z < min->z) min->z = p.z;
  if (p.x > max->x) max->x = p.x;
  if (p.y > max->y) max->y = p.y;
  if (p.z > max->z) max->z = p.z;
}

// Needs node matrices that are already evaluated. A hidden child is skipped with everything below
// it; the node the walk starts from is not tested.
void bound_node(const SceneInstance* instance, const MeshSet* set, const ModelNode* node, Vec3* min, Vec3* max) {
  if (node->mesh_index >= 0 && set && uint32_t(node->mesh_index) < set->mesh_count) {
    const Mesh& mesh = set->meshes[node->mesh_index];
    const Matrix34& m = instance->node_matrices[node->index];
    for (uint32_t v = 0; v < mesh.vertex_count; ++v) {
      Vec3 p;
      g3d_matrix_transform_point(&p, &mesh.positions[v], &m);
      widen(min, max, p);
    }
  }
  const ModelNode* child = node->first_child;
  for (uint32_t c = 0; c < node->child_count && child; ++c, child = child->next_sibling)
    if (!instance->hidden[child->index]) bound_node(instance, set, child, min, max);
}

}  // namespace

// The caller has already counted this part in the type's refCount and hands over the model, which
// Destroy frees.
Part::Part(PartType* part_type, Model* part_model) : type(part_type), model(part_model) {
  g3d_inst_init(&instance, this);
  g3d_inst_bind_model(&instance, model);
  instance.frame_stamp = -1;
  g3d_anim_create_player(&instance);
  BuildJoints();
}

void Part::Destroy() {
  // Comes first because the layer lives in the instance's player and the clip belongs to the type,
  // whose Release below frees its clips when this was the last part.
  StopAnimation();
  g3d_model_free(model);
  model = nullptr;
  g3d_inst_free(&instance);
  if (type) type->Release();
  type = nullptr;
}

int32_t Part::Category() const { return mirrored ? MirrorCategory(type->category) : type->category; }

// Lasts only while the part is unattached, since PlaceOnParent overwrites the transform from the
// parent's socket.
void Part::Move(const Vec3& delta) {
  transform.translation.x += delta.x;
  transform.translation.y += delta.y;
  transform.translation.z += delta.z;
  instance.frame_stamp = -1;
}

// Returns the pose of the last evaluation, so a part that has moved since must be evaluated again
// first. The part's own transform serves when there is no node matrix to read.
void Part::GetSocketTransform(const PartJoint* joint, Matrix34* out) const {
  if (!joint || !joint->node || !instance.node_matrices) {
    *out = transform;
    return;
  }
  *out = instance.node_matrices[joint->node->index];
}

void Part::GetSocketPosition(const PartJoint* joint, Vec3* out) const {
  Matrix34 m;
  GetSocketTransform(joint, &m);
  *out = m.translation;
}

// Wipes all links along with the joints, so children and parent must be detached beforehand.
// Sockets are numbered in node order, which Mirror relies on to put each child back at the same
// index.
void Part::BuildJoints() {
  plug = {};
  plug.category = kCategoryNone;
  for (PartJoint& s : sockets) s = {};
  socketCount = 0;
  const int32_t own = type->category;
  for (uint32_t i = 0; model && i < model->node_count; ++i) {
    ModelNode* node = &model->nodes[i];
    if (node->mesh_index != -1) continue;
    if (!node->parent && own != kCategoryRoot) {
      plug.node = node;
      plug.category = mirrored ? MirrorCategory(own) : own;
      continue;
    }
    // Below the top, a meshless node must be a leaf to be a socket. A root part has no plug, so
    // its parentless node may be a socket as well.
    const bool candidate = node->parent ? node->first_child == nullptr : own == kCategoryRoot;
    if (!candidate) continue;
    const int32_t category = socket_category(node->group_bits, own);
    if (category == -2)
      SYS_REPORT("part %s: node %.63s has connector code %u, which is no joint", type->name.text, node->name,
                 node->group_bits);
    // Drops both negative answers, and any sockets beyond the fixed array.
    if (category < 0 || socketCount >= kPartSockets) continue;
    sockets[socketCount].category = category;
    sockets[socketCount].node = node;
    ++socketCount;
  }
}

// Categories are compared only before mirroring, so the caller picks a socket whose category is
// the plug's or its mirror. Existing links are overwritten, not undone: both ends must be free.
// Nothing is linked when Mirror fails.
bool Part::Attach(Part* parent, PartJoint* socket) {
  if (plug.category != socket->category && !Mirror()) return false;
  socket->counterpart = &plug;
  socket->attached = this;
  plug.counterpart = socket;
  plug.attached = parent;
  return true;
}

// Clears both ends of the link, and gives false for a part that hangs on nothing.
bool Part::Detach() {
  if (plug.category == kCategoryNone || !plug.attached) return false;
  if (plug.counterpart) {
    plug.counterpart->counterpart = nullptr;
    plug.counterpart->attached = nullptr;
  }
  plug.counterpart = nullptr;
  plug.attached = nullptr;
  return true;
}

// A null child finds the first socket with nothing attached.
PartJoint* Part::SocketOf(const Part* child) {
  for (int32_t s = 0; s < socketCount; ++s)
    if (sockets[s].attached == child) return &sockets[s];
  return nullptr;
}

// A category that is its own mirror, such as 6, succeeds with no change. The plug must be free,
// because BuildJoints resets it without telling the parent. Until the new model has loaded nothing
// but the child links is touched, so a failure can restore the part.
bool Part::Mirror() {
  if (MirrorCategory(plug.category) == plug.category) return true;
  Part* children[kPartSockets] = {};
  for (int32_t s = 0; s < socketCount; ++s) {
    children[s] = sockets[s].attached;
    if (children[s]) children[s]->Detach();
  }
  Model* next = type->LoadModel(!mirrored);
  if (!next) {
    SYS_REPORT("part %s: the %s model does not load; the part stays as it is", type->name.text,
               mirrored ? "normal" : "mirrored");
    for (int32_t s = 0; s < socketCount; ++s)
      if (children[s]) children[s]->Attach(this, &sockets[s]);
    return false;
  }
  // Must flip before BuildJoints, which derives the plug category from it: a type of category 3
  // now plugs in as 1.
  mirrored ^= 1;
  g3d_model_free(model);
  model = next;
  rebind(&instance, model);
  // The new model comes with the type's own colours, so the remembered recolourings are applied to
  // it again.
  for (const Recolouring& pair : recolourings)
    if (pair.from != pair.to) Recolour(pair.from, pair.to);
  BuildJoints();
  // A child whose plug no longer matches its socket is mirrored by Attach in turn, so the change
  // can run down the whole subtree.
  for (int32_t s = 0; s < kPartSockets; ++s)
    if (children[s] && s < socketCount && !children[s]->Attach(this, &sockets[s]))
      SYS_REPORT("part %s: a child could not be attached again", type->name.text);
  // The two hands use different clips; the caller has to start one again.
  StopAnimation();
  return true;
}

void Part::PlaceOnParent() {
  if (!plug.attached || !plug.counterpart) return;
  // Reads the parent's node matrix, so the parent must be evaluated before its children. A part
  // without a parent keeps its transform.
  plug.attached->GetSocketTransform(plug.counterpart, &transform);
  instance.frame_stamp = -1;
}

// Mode 0 keeps each part's draw mode; -1 places without drawing.
void Part::UpdateTreeForced(int32_t mode) {
  PlaceOnParent();
  const int32_t kept = instance.max_draw_mode;
  if (mode > 0) instance.max_draw_mode = mode;
  g3d_anim_evaluate(&instance, &transform);
  if (mode >= 0 && g3d_current_camera) g3d_inst_draw(&instance, &transform);
  instance.max_draw_mode = kept;
  for (int32_t s = 0; s < socketCount; ++s)
    if (sockets[s].attached) sockets[s].attached->UpdateTreeForced(mode);
}

void Part::UpdateTree() { UpdateTreeForced(0); }
void Part::UpdateTreeMode4() { UpdateTreeForced(4); }
void Part::PlaceTree() { UpdateTreeForced(-1); }

// Draws the type's shared model in this part's place and pose, so the part's own model and
// recolourings are not used.
int32_t Part::DrawWithTypeModel() { return type->UpdateSharedInstance(&transform, instance.player, mirrored != 0); }

// Unlike the mode passed to UpdateTreeForced, this one stays set on the parts.
void Part::SetSubtreeDrawMode(int32_t mode) {
  instance.want_draw_mode = instance.max_draw_mode = mode;
  for (int32_t s = 0; s < socketCount; ++s)
    if (sockets[s].attached) sockets[s].attached->SetSubtreeDrawMode(mode);
}

void Part::SetSubtreeMode4() { SetSubtreeDrawMode(4); }
void Part::SetSubtreeMode2() { SetSubtreeDrawMode(2); }

bool Part::HitTest(const Vec3& origin, const Vec3& direction, RayHit* hit) {
  // The bounding sphere is a cheap rejection before the full instance test.
  if (!model || !g3d_ray_hits_sphere(&origin, &direction, &transform.translation, model->radius)) return false;
  return g3d_ray_test_instance(&origin, &direction, &instance, hit) != 0;
}

// Remembers the pair for Mirror to replay. A second call with the same from overwrites its entry,
// so one target is kept per source; otherwise the first entry with from 0 is taken.
int32_t Part::Recolour(uint8_t from, uint8_t to) {
  for (uint32_t m = 0; gTextureCache && model && m < model->material_count; ++m)
    if (model->materials[m]) gTextureCache->Recolour(model->materials[m], from, to);
  for (int32_t i = 0; i < kPartRecolourings; ++i) {
    if (recolourings[i].from == from || recolourings[i].from == 0) {
      recolourings[i] = {from, to};
      return i;
    }
  }
  // The table is full: the materials have changed, but Mirror will not repeat this pair.
  return kPartRecolourings;
}

// A part plays one clip at a time. A null clip leaves the current one running, and a failed start
// leaves playingLayer negative, which the other methods read as stopped.
void Part::PlayAnimation(KeyframeAnimation* clip) {
  if (!clip) return;
  StopAnimation();
  const int32_t layer = g3d_anim_play(instance.player, clip, 0, 0);
  if (layer >= 0) g3d_anim_set_full_weight(instance.player, layer);
  playingLayer = layer;
}

void Part::PlayIdleAnimation() {
  PlayAnimation(mirrored ? type->GetMirroredIdleAnimation() : type->GetIdleAnimation());
}

void Part::PlayActionAnimation() {
  KeyframeAnimation* clip = mirrored ? type->GetMirroredActionAnimation() : type->GetActionAnimation();
  if (clip)
    PlayAnimation(clip);
  else
    PlayIdleAnimation();
}

void Part::AdvanceAnimation(float seconds) {
  if (playingLayer < 0) return;
  g3d_anim_update(instance.player, seconds);
  // Texture frames step once per call, whatever the value of seconds.
  ModelStepTextureFrames(model);
}

void Part::StopAnimation() {
  if (playingLayer < 0) return;
  g3d_anim_stop_layer(instance.player, playingLayer);
  playingLayer = -1;
}

// Covers this part alone, not its children, and widens the box the caller passes in.
void Part::AccumulateBounds(Vec3* min, Vec3* max) {
  PlaceOnParent();
  ModelInstanceBounds(&instance, &transform, min, max);
}

void ModelInstanceBounds(SceneInstance* instance, const Matrix34* placement, Vec3* min, Vec3* max) {
  const Model* model = static_cast<const Model*>(instance->resource);
  if (!model || !model->nodes || model->node_count == 0 || !instance->node_matrices || !instance->hidden) return;
  // The instance's own mesh set wins over the model's current one; an index out of range falls
  // back to set 0.
  int32_t set = instance->mesh_set >= 0 ? instance->mesh_set : model->current_mesh_set;
  if (set < 0 || uint32_t(set) >= model->mesh_set_count) set = 0;
  // A pose already evaluated in this frame is reused; a stamp of -1 forces a new one.
  if (instance->frame_stamp != int32_t(g3d_frame_number)) g3d_anim_evaluate(instance, placement);
  const MeshSet* meshes = model->mesh_set_count ? &model->mesh_sets[set] : nullptr;
  bound_node(instance, meshes, &model->nodes[0], min, max);
}

int32_t ModelStepTextureFrames(Model* model) {
  if (!model) return 0;
  for (uint32_t m = 0; m < model->material_count; ++m) {
    TextureSet* set = model->materials ? model->materials[m] : nullptr;
    // Wraps round: with 4 frames, frame 3 is followed by 0.
    if (set && set->frame_count > 1) set->current_frame = int32_t((uint32_t(set->current_frame) + 1) % set->frame_count);
  }
  return int32_t(model->material_count);
}

// Destroy follows no joints, so the parts can go in any order without being detached first.
void PartList::Clear() {
  for (Part* part : parts) {
    part->Destroy();
    delete part;
  }
  parts.clear();
}

Part* PartList::Root() const {
  for (Part* part : parts)
    if (part->type && part->type->category == kCategoryRoot) return part;
  return nullptr;
}
