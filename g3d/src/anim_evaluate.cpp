/*
 * Turns the layers playing on a model instance into node matrices. For a running player,
 * g3d_anim_evaluate first moves the key cursors to each layer's time, then blends every node's
 * offsets from its rest pose and builds a local matrix from them. Without a player, or with a
 * paused one, the rest matrices are used instead. Either way the local matrices are then combined
 * with the placement, starting from node 0.
 */
#include "g3d/anim_player.h"
#include "g3d/keyframe.h"
#include "g3d/library.h"
#include "g3d/model.h"
#include "g3d/scene_instance.h"
#include "g3d/vec3.h"
#include "src/node_concat.h"

namespace {

// Angle offsets are wrapped into (-180, 180].
float wrap_degrees(float a) { return g3d_angle_difference(0.0f, a); }

// Weighted sum of the offsets from the rest pose of the layers that share one priority; rotations
// are in degrees.
struct Tier {
  Vec3 position{0, 0, 0};
  Vec3 rotation{0, 0, 0};
};

void add(Tier* t, const Tier& o, float scale) {
  t->position.x += o.position.x * scale;
  t->position.y += o.position.y * scale;
  t->position.z += o.position.z * scale;
  t->rotation.x += o.rotation.x * scale;
  t->rotation.y += o.rotation.y * scale;
  t->rotation.z += o.rotation.z * scale;
}

// Cursors move forward while the next key is not later than the layer's time.
// Only tracks below the clip's count and nodes below the model's and the
// player's cursor counts are touched: a clip may not fit the model it plays on.
void move_cursors(const AnimPlayer* player, const AnimLayer* layer, uint32_t nodes) {
  const KeyframeAnimation* clip = layer->animation;
  uint32_t n = clip->track_count;
  if (n > nodes) n = nodes;
  if (n > player->cursor_count) n = player->cursor_count;
  for (uint32_t t = 0; t < n; ++t) {
    const KeyframeTrack& track = clip->tracks[t];
    if (track.key_count == 0) continue;
    int32_t& cursor = layer->key_cursors[t];
    // A cursor outside this track's keys starts over at key 0, which keeps the indexing below in
    // range.
    if (cursor < 0 || static_cast<uint32_t>(cursor) >= track.key_count) cursor = 0;
    // With keys at times 0, 10 and 20 and a layer time of 12, the cursor stops at 1. It never
    // steps back here, so whoever moves the time backwards must clear the cursors, as looping and
    // resetting do.
    while (static_cast<uint32_t>(cursor) + 1 < track.key_count && track.keys[cursor + 1].time <= layer->time)
      ++cursor;
  }
}

// The node's offsets from its rest pose, blended over the layers by priority tiers.
void blend_node(const AnimPlayer* player, const ModelNode* node, Tier* out) {
  // p1 and first belong to the highest priority met so far, p2 and second to the next one. Both
  // priorities start at 0, so a layer with a negative priority is skipped.
  int32_t p1 = 0, p2 = 0;
  float w1 = 0.0f, w2 = 0.0f;
  Tier first, second;
  uint32_t n = static_cast<uint32_t>(node->index);
  for (const AnimLayer& layer : player->layers) {
    const KeyframeAnimation* clip = layer.animation;
    if (!clip || !(layer.flags & G3D_LAYER_BLENDING) || n >= clip->track_count || n >= player->cursor_count) continue;
    const KeyframeTrack& track = clip->tracks[n];
    if (track.key_count == 0) continue;
    // A node that shares a group bit with the clip takes the inside priority, so one clip can lead
    // on some nodes and give way on others.
    int32_t p = (clip->group_mask & node->group_bits) ? layer.priority_inside : layer.priority_outside;
    // Skips layers below the second tier, and those below a first tier that already has full
    // weight, since nothing would be left for them.
    if (p < p2 || (p < p1 && w1 >= 1.0f)) continue;
    int32_t cursor = layer.key_cursors[n];
    if (cursor < 0 || static_cast<uint32_t>(cursor) >= track.key_count) cursor = 0;
    const Keyframe& key = track.keys[cursor];
    // The pose runs on from the key at its rate: a key at time 10 with position 5 and rate 2 gives
    // 10 at time 12.5. Before the first key dt is negative and the rate runs backwards.
    float dt = layer.time - key.time;
    Vec3 pos = key.position, rot = key.rotation;
    if (key.flags & G3D_KEY_MOVES) {
      pos.x += dt * key.position_rate.x;
      pos.y += dt * key.position_rate.y;
      pos.z += dt * key.position_rate.z;
    }
    if (key.flags & G3D_KEY_TURNS) {
      rot.x += dt * key.rotation_rate.x;
      rot.y += dt * key.rotation_rate.y;
      rot.z += dt * key.rotation_rate.z;
    }
    Tier offsets;
    offsets.position = {pos.x - node->position.x, pos.y - node->position.y, pos.z - node->position.z};
    // Wrapping makes the blend turn the short way: rest angle 170 and key angle -170 differ by
    // -340, which becomes 20.
    offsets.rotation = {wrap_degrees(rot.x - node->angles.x), wrap_degrees(rot.y - node->angles.y),
                        wrap_degrees(rot.z - node->angles.z)};
    float w = layer.weight;
    float scale = w < 1.0f ? w : 1.0f;
    if (p == p1) {
      add(&first, offsets, scale);
      w1 += w;
    } else if (p > p1) {
      // A higher priority pushes the old first tier down to second place and drops the old second
      // tier.
      second = first;
      p2 = p1;
      w2 = w1;
      first = Tier{};
      add(&first, offsets, scale);
      p1 = p;
      w1 = w;
    } else if (p > p2) {
      second = Tier{};
      add(&second, offsets, scale);
      p2 = p;
      w2 = w;
    } else {
      add(&second, offsets, scale);
      w2 += w;
    }
  }
  // The second tier fills only what the first leaves open. With w1 0.25 and w2 1, the result is
  // the first sum plus 0.75 of the second; a w2 of 2 is halved beforehand. Weight that neither
  // tier uses leaves the node nearer its rest pose.
  if (w1 < 1.0f && w2 > 0.0f) {
    if (w2 > 1.0f) {
      Tier scaled;
      add(&scaled, second, 1.0f / w2);
      second = scaled;
    }
    add(&first, second, 1.0f - w1);
  } else if (w1 > 1.0f) {
    // Overfull weights are averaged: two layers of weight 1 with offsets 10 and 20 sum to 30, and
    // dividing by w1 = 2 gives 15.
    Tier scaled;
    add(&scaled, first, 1.0f / w1);
    first = scaled;
  }
  *out = first;
}

// False for a zero rotation, which lets the caller skip the matrix product. The instance must have
// its extra_rotations array.
bool extra_rotation(const SceneInstance* instance, uint32_t node, Vec3* angles) {
  *angles = instance->extra_rotations[node];
  return angles->x != 0.0f || angles->y != 0.0f || angles->z != 0.0f;
}

}  // namespace

// An instance that is frozen, is not a model, or has no matrices or nodes is left untouched, its
// frame_stamp included.
void g3d_anim_evaluate(SceneInstance* instance, const Matrix34* placement) {
  if (instance->frozen) return;
  if (instance->type != G3D_INST_MODEL || !instance->resource || !instance->node_matrices) return;
  const Model* model = static_cast<const Model*>(instance->resource);
  if (model->node_count == 0) return;
  AnimPlayer* player = instance->player;
  if (player && !player->paused) {
    // Cursors move before any node is blended, because blend_node picks its keys through them.
    // Layers that are in use but not blending move theirs too.
    for (const AnimLayer& layer : player->layers)
      if (layer.flags != 0 && layer.animation) move_cursors(player, &layer, model->node_count);
    for (uint32_t i = 0; i < model->node_count; ++i) {
      const ModelNode* node = &model->nodes[i];
      Tier offsets;
      blend_node(player, node, &offsets);
      // Offsets are added to the rest pose, so a node that no layer affects comes out in that
      // pose.
      Vec3 angles = {node->angles.x + wrap_degrees(offsets.rotation.x), node->angles.y + wrap_degrees(offsets.rotation.y),
                     node->angles.z + wrap_degrees(offsets.rotation.z)};
      Vec3 position = {node->position.x + offsets.position.x, node->position.y + offsets.position.y,
                       node->position.z + offsets.position.z};
      Matrix34* local = &instance->node_matrices[i];
      g3d_matrix_from_euler_pos(local, &angles, &position);
      Vec3 extra;
      // Applied while the matrix is still local, before the placement is combined in.
      if (extra_rotation(instance, i, &extra)) g3d_matrix_rotate_local(local, &extra);
    }
  } else {
    // A paused player therefore shows the rest pose, not the last animated one.
    for (uint32_t i = 0; i < model->node_count; ++i) instance->node_matrices[i] = model->nodes[i].rest_matrix;
  }
  g3d_inst_concat_node(instance, &model->nodes[0], placement);
  instance->frame_stamp = static_cast<int32_t>(g3d_frame_number);
}
