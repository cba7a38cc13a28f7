// The chase camera: each frame it searches a fixed pattern of directions
// behind the followed object for a point at a suitable distance that it can
// reach unobstructed, moves toward it smoothly and looks at the eye point.
#include <cmath>

#include "engine/clock.h"
#include "engine/collision.h"
#include "g3d/matrix.h"
#include "g3d/model.h"
#include "g3d/scene_instance.h"
#include "src/camera/cam_private.h"
#include "src/tuning.h"

// Pitch in x and heading in y of the last direction that worked, used again by cam_chase_place
// when its search fails. One value serves all camera slots.
Vec3 cam_chase_last = {kCamChasePitches[0], kCamChaseHeadings[0], 0.0f};

namespace {

// The distance D at which the camera wants to trail the object.
float trail_distance(const GameObject* t) {
  if (t->visual.type == G3D_INST_MODEL && t->visual.resource)
    return 2.0f * static_cast<const Model*>(t->visual.resource)->radius;
  return 2.0f * (t->height != 0.0f ? t->height : 1.0f);
}

// Distance of the first contact with a face or an object other than the
// target, or -1 when there is none.
float first_block(Sector* sector, const GameObject* t, const Vec3& from, const Vec3& direction, float length,
                  uint32_t flags) {
  float hit = -1.0f;
  coll_query_begin(sector, nullptr, &from, &direction, length, kCamQueryRadius, flags);
  for (Contact* c = coll_query_next(); c; c = coll_query_next()) {
    // The query is given no object to ignore, so the target itself is passed over here.
    if ((c->kind & CONTACT_OBJECT) ? c->object == t : !(c->kind & CONTACT_SOLID)) continue;
    hit = c->distance;
    break;
  }
  coll_query_end();
  return hit;
}

struct Probe {
  Vec3 candidate;
  Vec3 direction;
  float travel;
};

}  // namespace

// Tests one direction in two casts. The first goes from the target back along the turned eye frame
// and pulls the candidate in to whatever blocks it; the second checks that the camera can get from
// where it is to that candidate. Returns 0 on refusal; direction and travel are unset when the
// distance lies outside near to far, so read them only after a 1.
int cam_chase_probe(const CameraSlot* k, float pitch, float heading, const GameObject* t, const Matrix34& eye,
                    float d, float near, float far, Probe* out) {
  Matrix34 r = eye;
  const Vec3 angles = {pitch, heading, 0.0f};
  g3d_matrix_rotate_local(&r, &angles);
  Vec3 back = {-r.y_row.x, -r.y_row.y, -r.y_row.z};
  float wanted = d;
  float hit = first_block(t->sector, t, t->position, back, d, 0x300);
  if (hit >= 0.0f) wanted = hit;
  out->candidate = {t->position.x + wanted * back.x, t->position.y + wanted * back.y, t->position.z + wanted * back.z};
  if (wanted < near || wanted > far) return 0;
  Vec3 to = {out->candidate.x - k->position.x, out->candidate.y - k->position.y, out->candidate.z - k->position.z};
  out->travel = g3d_vec3_normalize(&to);
  out->direction = to;
  if (!(out->travel > 0.0f)) return 1;  // already there
  float block = first_block(k->sector, t, k->position, to, out->travel, 0x222);
  if (block >= 0.0f) {
    // A block at 4 on a path of 5 leaves 1 uncovered and refuses the candidate, unless
    // kCamChaseEpsilon is larger.
    float short_by = out->travel - block;
    if (std::fabs(short_by) < kCamChaseEpsilon) short_by = 0.0f;
    if (short_by > 0.0f) return 0;
  }
  return 1;
}

// Writes the new pose to k->placement and updates k->sector but not k->position, from which the
// next approach starts; cam_chase_follow copies that itself after the call.
void cam_chase_place(CameraSlot* k) {
  const GameObject* t = k->target;
  if (!t) return;
  float d = trail_distance(t);
  float near = d * kCamChaseNearFactor, far = d * kCamChaseFarFactor;
  Matrix34 eye;
  cam_eye_frame(t, &eye);
  float q = cam_chase_last.x > 0.0f ? -1.0f : 1.0f;
  const struct {
    int headings;
    float sign;
  } passes[] = {{6, q}, {6, -q}, {9, q}, {9, -q}};
  Vec3 point;
  bool found = false;
  // Six headings with one sign, six with the other, then nine with each. All pitches are tried
  // before the next heading, and the first direction that passes ends the search.
  for (const auto& pass : passes) {
    for (int h = 0; h < pass.headings && !found; ++h) {
      for (float pitch : kCamChasePitches) {
        float heading = kCamChaseHeadings[h] * pass.sign;
        Probe probe;
        if (!cam_chase_probe(k, pitch, heading, t, eye, d, near, far, &probe)) continue;
        // The step is a share of the remaining way, so the camera slows as it nears; the cap stops
        // a long frame from overshooting.
        float step = probe.travel * kCamChaseApproachRate * clock_delta_s;
        if (step > probe.travel) step = probe.travel;
        point = {k->position.x + step * probe.direction.x, k->position.y + step * probe.direction.y,
                 k->position.z + step * probe.direction.z};
        k->sector = cam_clip_to_walls(nullptr, k->sector, &k->position, &point, kCamQueryRadius, 0);
        cam_chase_last = {pitch, heading, 0.0f};
        found = true;
        break;
      }
    }
    if (found) break;
  }
  // With no direction accepted, the camera goes to distance d along the last good angles without
  // smoothing, clipped from the target's position and sector instead of its own.
  if (!found) {
    Matrix34 r = eye;
    g3d_matrix_rotate_local(&r, &cam_chase_last);
    point = {t->position.x - d * r.y_row.x, t->position.y - d * r.y_row.y, t->position.z - d * r.y_row.z};
    k->sector = cam_clip_to_walls(nullptr, t->sector, &t->position, &point, kCamQueryRadius, 0x300);
  }
  g3d_matrix_look_at(&k->placement, &point, &eye.translation, 0.0f);
}

void cam_chase_follow(CameraSlot* previous, CameraSlot* k) {
  if (previous == k) return;
  const GameObject* t = k->target;
  if (!t) return;
  k->position = t->position;
  k->angles = {};
  k->placement = t->orientation;
  k->placement.translation = t->position;
  k->sector = t->sector;
  cam_chase_last = {kCamChasePitches[0], kCamChaseHeadings[0], 0.0f};
  // cam_chase_place scales its step by clock_delta_s, so the first placement runs with a
  // substitute value, and the real one must be put back afterwards.
  float kept = clock_delta_s;
  clock_delta_s = kept - kCamChaseFirstPlacement;
  cam_chase_place(k);
  clock_delta_s = kept;
  k->position = k->placement.translation;
  g3d_matrix_to_euler(&k->placement, &k->angles);
}
