// Point-cloud objects: the cloud built at set-up (a copy of the definition the
// object names, or points scattered by its properties), frame ageing and
// growth each frame, thinning or destruction at the end of life.
#include <algorithm>
#include <cmath>

#include "engine/clouds.h"
#include "engine/defs_texset.h"
#include "engine/game_object.h"
#include "engine/object_entries.h"
#include "engine/object_keys.h"
#include "engine/objects.h"
#include "g3d/matrix.h"
#include "g3d/point_cloud.h"
#include "g3d/scene_instance.h"
#include "g3d/texture_set.h"
#include "platform/random.h"
#include "src/clouds/cloud_private.h"
#include "src/tuning.h"

namespace {

// Gives a point-cloud object a cloud of its own and carries it through its life. cloud_parse_keys
// fills the properties, and cloud_spawn_init then clones the definition the object names or
// scatters new points. cloud_update ages and grows the result, cloud_expire thins it for another
// life or ends the object, and cloud_destroy frees it. These later steps go through own_cloud,
// which keeps shared definitions from being changed or freed. The random steps draw on uniform,
// where a sys_rand result of 16384 gives 0.5.
float uniform() { return float(sys_rand()) / 32768.0f; }

// The object's own cloud; null when it has none or shows a shared definition.
PointCloud* own_cloud(GameObject* object) {
  SceneInstance& v = object->visual;
  if (v.type != G3D_INST_CLOUD || !v.resource) return nullptr;
  auto* cloud = static_cast<PointCloud*>(v.resource);
  return cloud_is_definition(cloud) ? nullptr : cloud;
}

// A cloud without a texture set counts as 0 frames, which turns off both random start frames and
// ageing.
uint32_t frame_count(const PointCloud* cloud) { return cloud->texture_set ? cloud->texture_set->frame_count : 0; }

PointCloud* scatter(const ObjCloud& p) {
  int32_t level = (p.class_flags & CLOUD_LEVEL_0) ? 0 : 2;
  PointCloud* cloud = g3d_cloud_create(uint32_t(p.point_count), p.point_size, p.texset, level, 1);
  if (!cloud) return nullptr;
  // A spread is the largest angle to either side, hence the doubling: 30 gives a width of 60 and
  // angles from -30 to 30. A spread of 0 means no limit, and 720 gives -360 to 360.
  float spread_h = p.spread_h == 0.0f ? 720.0f : 2.0f * p.spread_h;
  float spread_v = p.spread_v == 0.0f ? 720.0f : 2.0f * p.spread_v;
  // When the maximum is not above the minimum the range is 0, and the points all lie at
  // min_distance.
  float range = p.max_distance > p.min_distance ? p.max_distance - p.min_distance : 0.0f;
  uint32_t frames = frame_count(cloud);
  for (uint32_t i = 0; i < cloud->point_count; ++i) {
    Vec3 angles;
    angles.y = (uniform() - 0.5f) * spread_h;
    angles.x = (uniform() - 0.5f) * spread_v;
    angles.z = 0.0f;
    Vec3 direction;
    g3d_vec3_rotate_euler_to(&direction, &kCloudBaseDirection, &angles);
    // With distances 2 to 10, a draw of 0.5 gives 6. Distance is drawn evenly, so the points lie
    // denser toward the centre.
    float distance = uniform() * range + p.min_distance;
    cloud->points[i] = {direction.x * distance, direction.y * distance, direction.z * distance};
    int32_t frame = -1;
    // With 4 frames a draw of 0.6 gives frame 2, and the minimum keeps the result within the last
    // frame. Points that do not draw stay at -1, which ageing later moves on to frame 0.
    if ((p.class_flags & CLOUD_RANDOM_START_FRAME) && frames > 1)
      frame = std::min(int32_t(float(frames) * uniform()), int32_t(frames) - 1);
    cloud->point_frames[i] = frame;
  }
  cloud->radius = p.max_distance;
  return cloud;
}

void age_frames(GameObject* object, PointCloud* cloud, float seconds) {
  int32_t n = int32_t(frame_count(cloud));
  // An unlimited life (0) never ages.
  if (n < 2 || object->lifetime == 0) return;
  float life_s = float(object->lifetime) / 1000.0f;
  // The lifetime is in milliseconds. The pace rises with the cloud's age, so frames change slowly
  // at first and faster later on.
  float pace = object->cloud.age * kCloudAgeFactor / life_s * seconds;
  for (uint32_t i = 0; i < cloud->point_count; ++i) {
    int32_t f = cloud->point_frames[i];
    int32_t r = n - f;
    // A point on its last frame stays there; the frames do not start over.
    if (f >= n - 1 || r == 1) continue;
    // The chance grows with the frames still ahead: of 4 frames, a point on frame 1 weighs 2 and
    // one on frame 2 weighs 1. A point moves at most one frame per update.
    if (uniform() * kCloudAgeRandomScale < float(r - 1) * pace) cloud->point_frames[i] = f + 1;
  }
}

void grow(GameObject* object, PointCloud* cloud, float seconds) {
  ObjCloud& p = object->cloud;
  // The floor, applied to both scales, keeps the division away from 0 and stops a negative growth
  // rate from turning the cloud inside out.
  float old_scale = std::max(p.scale, kCloudScaleFloor);
  float new_scale = std::max(old_scale + p.growth_rate * seconds, kCloudScaleFloor);
  float factor = new_scale / old_scale;
  p.scale = new_scale;
  Matrix34 scaling;
  const Vec3 s = {factor, factor, factor};
  g3d_matrix_scaling(&scaling, &s);
  // The orientation already carries the earlier growth, so only the ratio is applied. From scale
  // 1, a rate of 0.5 over 0.1 s gives a factor of 1.05. The points themselves stay as they are.
  g3d_matrix_postmultiply(&object->orientation, &scaling);
  cloud->radius *= factor;
}

}  // namespace

int cloud_parse_keys(const char* value, GameObject* object, int32_t key) {
  ObjCloud& p = object->cloud;
  int32_t count = 0;
  switch (key) {
    case OBJ_KEY_POINTS:
      // A count outside the range is refused and the old one kept, so scatter can cast it to
      // unsigned.
      if (!obj_value_int(value, &count) || count < 1 || count > int32_t(G3D_CLOUD_MAX_POINTS)) return 0;
      p.point_count = count;
      return 1;
    case OBJ_KEY_TEXSET: {
      TextureSet* set = defs_texset_get(value, 0, 0);
      if (!set) return 0;
      p.texset = set;
      return 1;
    }
    case OBJ_KEY_SIZE:
      return obj_value_real(value, &p.point_size);
    case OBJ_KEY_SPEED:
      return obj_value_real(value, &p.growth_rate);
    case OBJ_KEY_NEAR:
      return obj_value_real(value, &p.min_distance);
    case OBJ_KEY_RANGE:
      return obj_value_real(value, &p.max_distance);
    case OBJ_KEY_SPREAD_H:
      return obj_value_real(value, &p.spread_h);
    case OBJ_KEY_SPREAD_V:
      return obj_value_real(value, &p.spread_v);
    case OBJ_KEY_DECAY:
      return obj_value_real(value, &p.thinning);
    default:
      return 0;
  }
}

void cloud_spawn_init(GameObject* object) {
  ObjCloud& p = object->cloud;
  SceneInstance& v = object->visual;
  PointCloud* cloud = nullptr;
  if (v.type == G3D_INST_CLOUD && v.resource) {
    const auto* source = static_cast<const PointCloud*>(v.resource);
    cloud = g3d_cloud_clone(source);
    if (cloud) {
      cloud->radius = source->radius;
      // The properties are brought in line with the clone, so they describe the cloud actually
      // shown.
      p.texset = cloud->texture_set;
      p.point_count = int32_t(cloud->point_count);
    }
  } else if (p.point_count > 0) {
    cloud = scatter(p);
  }
  // A shared definition is never shown in place of the object's own cloud.
  if (cloud) {
    g3d_inst_bind_cloud(&v, cloud);
  } else if (v.type == G3D_INST_CLOUD) {
    // Without a cloud of its own the instance is emptied, so own_cloud returns null and
    // cloud_update does nothing.
    v.type = G3D_INST_NONE;
    v.resource = nullptr;
  }
  p.scale = 1.0f;
  p.age = 0.0f;
}

void cloud_update(GameObject* object, float seconds) {
  PointCloud* cloud = own_cloud(object);
  if (!cloud) return;
  object->cloud.age += seconds;
  if (object->cloud.class_flags & CLOUD_AGES) age_frames(object, cloud, seconds);
  if (object->cloud.class_flags & CLOUD_GROWS) grow(object, cloud, seconds);
}

void cloud_expire(GameObject* object) {
  PointCloud* cloud = own_cloud(object);
  if (cloud && (object->cloud.class_flags & CLOUD_THINS)) {
    // At least one point goes each time, so that a small thinning value still brings the cloud to
    // an end.
    float removed = std::max(std::trunc(object->cloud.thinning * kCloudThinningPoints), 1.0f);
    // Of 10 points, removing 3 leaves 7 and a new life, while removing 10 falls through to
    // obj_destroy.
    if (removed < float(cloud->point_count)) {
      // Only the count shrinks: the last points in the array drop out and the arrays keep their
      // size.
      cloud->point_count -= uint32_t(removed);
      object->cloud.point_count = int32_t(cloud->point_count);
      // The 1 added keeps the new lifetime from being 0, which would mean unlimited.
      object->lifetime = uint32_t(1 + sys_rand() % kCloudLifetimeMaxMs);
      return;
    }
  }
  obj_destroy(object);
}

void cloud_destroy(GameObject* object) {
  if (PointCloud* cloud = own_cloud(object)) g3d_cloud_free(cloud);
  // A shared definition is only let go here, since it still belongs to its world. Clearing the
  // pointer also keeps a second call from freeing the cloud again.
  if (object->visual.type == G3D_INST_CLOUD) object->visual.resource = nullptr;
}

void cloud_install_entries() {
  ObjClassEntries& k = obj_entries.klass[OBJ_CLASS_CLOUD];
  k.setup = cloud_spawn_init;
  k.expire = cloud_expire;
  k.keys = cloud_parse_keys;
  ObjControllerEntries& c = obj_entries.controller[OBJ_CTL_CLOUD];
  c.update = cloud_update;
  c.detach = cloud_destroy;
  obj_entries.cloud_def_get = cloud_def_get;
}
