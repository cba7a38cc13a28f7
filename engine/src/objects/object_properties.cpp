// The property words of object and template lines: the key hash, the common
// keys, and the order in which the class, motion and controller parsers are asked.
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "engine/defs_aiprof.h"
#include "engine/defs_model.h"
#include "engine/defs_sprite.h"
#include "engine/defs_template.h"
#include "engine/object_entries.h"
#include "engine/object_keys.h"
#include "engine/objects.h"
#include "engine/script_hooks.h"
#include "g3d/anim_player.h"
#include "g3d/model.h"
#include "g3d/point_cloud.h"
#include "platform/name_hash.h"
#include "../tuning.h"
#include "objects_private.h"

namespace {

// Holds key numbers stored as pointers. They start at 1, so that the null of a failed search can
// be read as 0, no such key.
NameHash* key_hash = nullptr;
char folded_keys[OBJ_KEY_COUNT][16];

bool nonnegative(const char* text, float* value) {
  float v;
  // The value is written only on success, so a bad word leaves the caller's variable alone.
  if (!obj_value_real(text, &v) || v < 0.0f) return false;
  *value = v;
  return true;
}

// Classes whose own module reads their keys; key 22 is theirs.
bool class_has_keys(int32_t klass) {
  switch (klass) {
    case OBJ_CLASS_CREATURE:
    case OBJ_CLASS_PROJECTILE:
    case OBJ_CLASS_PICKUP:
    case OBJ_CLASS_EXPLOSION:
    case OBJ_CLASS_PLAYER:
    case OBJ_CLASS_CLOUD:
      return true;
    default:
      return false;
  }
}

bool set_class(GameObject* object, const char* value) {
  int32_t klass = obj_words_detail::find(value, obj_class_names, OBJ_CLASS_COUNT, 0);
  if (klass < 0) return false;
  object->klass = klass;
  // These three classes bring their controller with them and replace one set by an earlier word or
  // by the parent. The other classes leave the controller kind as it was.
  if (klass == OBJ_CLASS_CREATURE) object->controller_kind = OBJ_CTL_AI;
  if (klass == OBJ_CLASS_EXPLOSION) object->controller_kind = OBJ_CTL_FUSE;
  if (klass == OBJ_CLASS_CLOUD) object->controller_kind = OBJ_CTL_CLOUD;
  return true;
}

// A new motion kind starts from an empty block: the two views share it.
bool set_motion(GameObject* object, const char* value) {
  int32_t motion = obj_motion_number(value);
  if (motion < 0) return false;
  // Naming the kind the object already has keeps its inherited settings and waypoints.
  if (motion != object->motion_kind) {
    // The waypoints must go before the block is wiped, or the pointer to them would be lost.
    if (uint32_t(object->motion_kind) < OBJ_MOTION_COUNT) obj_entries.motion[object->motion_kind].free_waypoints(object);
    // Clears the larger of the two views, so nothing of the old kind can be read as a field of the
    // new one.
    std::memset(&object->phys, 0, sizeof(ObjPhysics) > sizeof(ObjMover) ? sizeof(ObjPhysics) : sizeof(ObjMover));
    object->motion_kind = motion;
  }
  return true;
}

bool set_lifetime(GameObject* object, const char* value) {
  float seconds;
  if (!nonnegative(value, &seconds)) return false;
  // Double product, truncated as a plain cast would.
  double ms = double(seconds) * kObjSecondsToMs;
  // A larger product would not fit in int32_t, and converting it would be undefined.
  if (ms > 2147483647.0) return false;
  object->lifetime = uint32_t(int32_t(ms));
  return true;
}

bool set_model(GameObject* object, const char* value) {
  Model* model = defs_model_get(value, 0);
  if (!model) return false;
  obj_set_model(object, model);
  // The model's radius fills in only what is still 0. With a model radius of 2.5, an object of
  // radius 0 and height 1 ends up with 2.5 and 1. A radius word later on the line still replaces
  // both.
  if (object->radius == 0.0f) object->radius = model->radius;
  if (object->height == 0.0f) object->height = model->radius;
  return true;
}

bool set_sprite(GameObject* object, const char* value) {
  SpriteDef* sprite = defs_sprite_get(value);
  if (!sprite) return false;
  obj_visual_bind(&object->visual, G3D_INST_SPRITE, sprite);
  return true;
}

bool set_profile(GameObject* object, const char* value) {
  AiProfile* profile = defs_aiprof_get(value);
  if (!profile) return false;
  object->aiprofile = profile;
  object->controller_kind = OBJ_CTL_AI;
  // A controller that already exists has to be told of the new profile; otherwise setting the
  // field is enough.
  if (object->controller) obj_entries.controller_take_profile(object);
  return true;
}

bool set_animset(GameObject* object, const char* value) {
  AnimSet* set = obj_entries.animset_get(value);
  if (!set) return false;
  object->animset = set;
  // If the model word comes after this one, no player is made here. obj_copy_template makes one
  // when the record is copied.
  if (!object->visual.player && object->visual.type == G3D_INST_MODEL && object->visual.resource)
    g3d_anim_create_player(&object->visual);
  return true;
}

bool set_script(GameObject* object, const char* value) {
  ScriptInstance* instance = script_hooks.instance_create(value, OBJ_SCRIPT_MARKS);
  if (!instance) return false;
  object->script = instance;
  object->flags |= OBJ_SCRIPTED;
  return true;
}

bool set_cloud(GameObject* object, const char* value) {
  // An unknown cloud name leaves the visual as it was and still counts as handled.
  if (PointCloud* cloud = obj_entries.cloud_def_get(value)) obj_visual_bind(&object->visual, G3D_INST_CLOUD, cloud);
  return true;
}

bool set_linked(GameObject* object, const char* value) {
  GameObject* linked = defs_template_get(value);
  // DEFS_NONE is a valid value that clears an inherited link, while an unknown name fails and
  // leaves the link unchanged.
  if (!linked && std::strcmp(value, DEFS_NONE) != 0) return false;
  object->linked_template = linked;
  return true;
}

bool set_angles(GameObject* object, const char* value) {
  float a[3];
  if (!obj_value_reals(value, a, 3)) return false;
  Vec3 angles{a[0], a[1], a[2]};
  g3d_matrix_from_euler(&object->orientation, &angles);
  object->orientation.translation = Vec3{0, 0, 0};
  return true;
}

}  // namespace

int obj_keys_create() {
  // A second call returns 0 too and leaves the existing hash in place.
  if (key_hash) return 0;
  key_hash = hash_create(kObjKeyHashBuckets);
  if (!key_hash) return 0;
  for (int32_t n = 1; n <= OBJ_KEY_COUNT; ++n) {
    // Names are copied as they stand, so they must already be lower case to match the words folded
    // by obj_key_from_name. At most 15 characters are copied, and the zeroed array supplies the
    // end.
    std::strncpy(folded_keys[n - 1], obj_key_names[n - 1], sizeof(folded_keys[0]) - 1);
    if (!hash_insert(key_hash, folded_keys[n - 1], reinterpret_cast<void*>(intptr_t(n)))) {
      // A half-filled hash is not kept, since some keys would then silently be unknown.
      obj_keys_destroy();
      return 0;
    }
  }
  return 1;
}

void obj_keys_destroy() {
  hash_destroy(key_hash);
  key_hash = nullptr;
}

int32_t obj_key_from_name(const char* word) {
  if (!key_hash || !word) return 0;
  char folded[32] = {};
  // Folds ASCII capitals only and stops at 31 characters, which leaves room for the closing zero.
  for (int i = 0; i < 31 && word[i]; ++i)
    folded[i] = word[i] >= 'A' && word[i] <= 'Z' ? char(word[i] - 'A' + 'a') : word[i];
  return int32_t(reinterpret_cast<intptr_t>(hash_find(key_hash, folded)));
}

int32_t obj_class_from_name(const char* word) {
  int32_t klass = obj_class_number(word);
  return klass < 0 ? 0 : klass;
}

// Reads a whole word as decimal or as hex after 0x. The range covers signed and unsigned 32-bit
// values, so 0xFFFFFFFF is read as 4294967295 and stored as -1, the same bits as the word -1.
// Decimal is forced, so 010 is ten.
bool obj_value_int(const char* text, int32_t* value) {
  if (!text || !*text) return false;
  bool hex = text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
  char* end;
  errno = 0;
  long long v = hex ? std::strtoll(text + 2, &end, 16) : std::strtoll(text, &end, 10);
  // The test of text[2] catches a bare 0x, which strtoll would otherwise leave as 0 with nothing
  // unread.
  if (*end || errno || (hex && !text[2]) || v < INT32_MIN || v > int64_t(UINT32_MAX)) return false;
  *value = int32_t(uint32_t(v));
  return true;
}

bool obj_value_real(const char* text, float* value) {
  if (!text || !*text) return false;
  char* end;
  float v = std::strtof(text, &end);
  // Trailing characters are refused, and so are infinities, NaN and numbers too large for a float.
  if (*end || !std::isfinite(v)) return false;
  *value = v;
  return true;
}

bool obj_value_reals(const char* text, float* values, int n) {
  if (!text) return false;
  // Numbers are gathered here first, so a list that fails halfway leaves the caller's array
  // untouched.
  float read[8];
  if (n > 8) return false;
  const char* at = text;
  for (int i = 0; i < n; ++i) {
    char* end;
    read[i] = std::strtof(at, &end);
    if (end == at || !std::isfinite(read[i])) return false;
    // A comma must follow each number but the last, which must end the text. For n = 3, 1,2,3
    // passes, 1,2 fails at the second number and 1,2,3,4 at the third.
    if (i + 1 < n ? *end != ',' : *end != 0) return false;
    at = end + 1;
  }
  for (int i = 0; i < n; ++i) values[i] = read[i];
  return true;
}

// The result says whether the value was good, and taken says whether the key belongs here. A bad
// value for a common key therefore returns false with taken true, and no other parser is asked.
bool obj_parse_common_property(int32_t key, const char* value, GameObject* object, bool* taken) {
  *taken = true;
  float real;
  int32_t integer;
  switch (key) {
    case OBJ_KEY_CLASS:
      return set_class(object, value);
    case OBJ_KEY_GROUP:
      if (!obj_value_int(value, &integer) || integer < 0 || integer > 3) return false;
      object->group = integer;
      return true;
    case OBJ_KEY_MOTION:
      return set_motion(object, value);
    case OBJ_KEY_RADIUS:
      if (!nonnegative(value, &real)) return false;
      // Sets the height as well, unlike the sweep key, which changes the radius alone.
      object->radius = object->height = real;
      return true;
    case OBJ_KEY_FLAGS:
      if (!obj_value_int(value, &integer)) return false;
      // Replaces all the flags, so on one line this word has to come before the light and script
      // words, which add flags of their own.
      object->flags = uint32_t(integer);
      return true;
    case OBJ_KEY_LIFE:
      return set_lifetime(object, value);
    case OBJ_KEY_LIGHT:
      if (!nonnegative(value, &real)) return false;
      object->light_radius = object->light_radius_base = real;
      object->flags |= OBJ_LIGHT;
      return true;
    case OBJ_KEY_SOUNDS:
      // The result is stored even when null, so a name that is not found removes an inherited
      // soundset.
      object->soundset = obj_entries.soundset_get(value);
      return true;
    case OBJ_KEY_MODEL:
      return set_model(object, value);
    case OBJ_KEY_SPRITE:
      return set_sprite(object, value);
    case OBJ_KEY_PROFILE:
      return set_profile(object, value);
    case OBJ_KEY_CLASS_FLAGS:
      // For other classes the key is passed on to the class, motion and controller parsers. The
      // class word must therefore come earlier on the line.
      if (!class_has_keys(object->klass)) break;
      if (!obj_value_int(value, &integer)) return false;
      object->class_flags = uint32_t(integer);
      return true;
    case OBJ_KEY_ANIMS:
      return set_animset(object, value);
    case OBJ_KEY_SCRIPT:
      return set_script(object, value);
    case OBJ_KEY_CLOUD:
      return set_cloud(object, value);
    case OBJ_KEY_SWEEP:
      if (!nonnegative(value, &real)) return false;
      // Creatures and players keep their radius, yet the word is still accepted.
      if (object->klass != OBJ_CLASS_CREATURE && object->klass != OBJ_CLASS_PLAYER) object->radius = real;
      return true;
    case OBJ_KEY_LINKED:
      return set_linked(object, value);
    case OBJ_KEY_ANGLES:
      return set_angles(object, value);
    default:
      break;
  }
  *taken = false;
  return false;
}

bool obj_parse_property(const char* key_word, const char* value, GameObject* object) {
  int32_t key = obj_key_from_name(key_word);
  if (!key) return false;
  bool taken;
  bool ok = obj_parse_common_property(key, value, object, &taken);
  if (taken) return ok;
  // The parsers are asked in a fixed order, and the first to accept the key ends the search. One
  // that refuses is taken not to know the key, so the next is tried.
  if (uint32_t(object->klass) < OBJ_CLASS_COUNT && obj_entries.klass[object->klass].keys(value, object, key))
    return true;
  if (uint32_t(object->motion_kind) < OBJ_MOTION_COUNT &&
      obj_entries.motion[object->motion_kind].keys(value, object, key))
    return true;
  // Of the controllers only the AI one is asked for keys here; keys entries of other kinds are not
  // called.
  if (object->controller_kind == OBJ_CTL_AI && obj_entries.controller[OBJ_CTL_AI].keys(value, object, key))
    return true;
  return false;
}
