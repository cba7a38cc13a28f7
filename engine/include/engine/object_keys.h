// The words of object and template lines (docs/formats/object-keys.md), defined
// once for the engine and for worldc, which checks them: the 72 property keys
// (key n is the n-th name), the twelve class names (class n is the n-th) and
// the motion-kind words. Words compare after folding to lower case.
#pragma once
#include <cstdint>

enum ObjKey : int32_t {
  OBJ_KEY_NONE = 0,
  OBJ_KEY_CLASS = 1,
  OBJ_KEY_GROUP,
  OBJ_KEY_MOTION,
  OBJ_KEY_RADIUS,
  OBJ_KEY_FLAGS,
  OBJ_KEY_LIFE,
  OBJ_KEY_LIGHT,
  OBJ_KEY_RESERVED,
  OBJ_KEY_SOUNDS,
  OBJ_KEY_MODEL,
  OBJ_KEY_SPRITE,
  OBJ_KEY_GROUND_FRICTION,
  OBJ_KEY_FRICTION,
  OBJ_KEY_REST,
  OBJ_KEY_MASS,
  OBJ_KEY_GROUND_RADIUS,
  OBJ_KEY_PHYSICS_FLAGS,
  OBJ_KEY_MAX_TURN,
  OBJ_KEY_REFERENCE_SPEED,
  OBJ_KEY_VELOCITY,
  OBJ_KEY_SPIN,
  OBJ_KEY_CLASS_FLAGS,
  OBJ_KEY_HEALTH,
  OBJ_KEY_SPEED,
  OBJ_KEY_TURN_RATE,
  OBJ_KEY_JUMP,
  OBJ_KEY_TEMPLATE1,
  OBJ_KEY_TEMPLATE2,
  OBJ_KEY_DAMAGE,
  OBJ_KEY_POWER_FLOOR,
  OBJ_KEY_DAMAGE_KIND,
  OBJ_KEY_SPAWN,
  OBJ_KEY_WAYPOINT,
  OBJ_KEY_WAYPOINTS,
  OBJ_KEY_ANIMS,
  OBJ_KEY_FUSE,
  OBJ_KEY_PUSH,
  OBJ_KEY_GLOW,
  OBJ_KEY_RANGE,
  OBJ_KEY_BLAST,
  OBJ_KEY_PROFILE,
  OBJ_KEY_SCRIPT,
  OBJ_KEY_RESPAWN,
  OBJ_KEY_TEXSET,
  OBJ_KEY_DECAY,
  OBJ_KEY_POINTS,
  OBJ_KEY_SIZE,
  OBJ_KEY_CLOUD,
  OBJ_KEY_MAX_HEALTH,
  OBJ_KEY_SWEEP,
  OBJ_KEY_ALIGN,
  OBJ_KEY_LIQUID_GRAVITY,
  OBJ_KEY_USE,
  OBJ_KEY_AIM_MIN,
  OBJ_KEY_AIM_MAX,
  OBJ_KEY_EYE,
  OBJ_KEY_LAMP,
  OBJ_KEY_LAMP_LEVEL,
  OBJ_KEY_RESERVED2,
  OBJ_KEY_DEBRIS,
  OBJ_KEY_LINKED,
  OBJ_KEY_TRAIL,
  OBJ_KEY_JAG,
  OBJ_KEY_JAG_ANGLE,
  OBJ_KEY_NEAR,
  OBJ_KEY_SPREAD_H,
  OBJ_KEY_SPREAD_V,
  OBJ_KEY_HOST_C,
  OBJ_KEY_HOST_B,
  OBJ_KEY_HOST_A,
  OBJ_KEY_ANGLES,
  OBJ_KEY_IMPACT2,
  OBJ_KEY_COUNT = OBJ_KEY_IMPACT2,
};
static_assert(OBJ_KEY_COUNT == 72);

// Key n at [n - 1].
inline constexpr const char* obj_key_names[OBJ_KEY_COUNT] = {
    "class",     "group",     "motion",    "radius",    "flags",     "life",      "light",
    "reserved",  "sounds",    "model",     "sprite",    "gfriction", "friction",  "rest",
    "mass",      "gradius",   "physflags", "maxturn",   "refspeed",  "velocity",  "spin",
    "classflags", "health",   "speed",     "turnrate",  "jump",      "template1", "template2",
    "damage",    "powerfloor", "dmgkind",  "spawn",     "waypoint",  "waypoints", "anims",
    "fuse",      "push",      "glow",      "range",     "blast",     "profile",   "script",
    "respawn",   "texset",    "decay",     "points",    "size",      "cloud",     "maxhealth",
    "sweep",     "align",     "liquidgrav", "use",      "aimmin",    "aimmax",    "eye",
    "lamp",      "lamplevel", "reserved2", "debris",    "linked",    "trail",     "jag",
    "jagangle",  "near",      "spreadh",   "spreadv",   "hostc",     "hostb",     "hosta",
    "angles",    "impact2"};

// Class n at [n].
inline constexpr const char* obj_class_names[12] = {
    "free",      "prop",   "creature", "projectile", "temporary", "pickup",
    "explosion", "blocker", "scenery", "corpse",     "player",    "cloud"};

// Motion kind n at [n]; kind 0 is named by the data files' word for none.
inline constexpr const char* obj_motion_names[3] = {"none", "physics", "mover"};

namespace obj_words_detail {
constexpr bool same_folded(const char* word, const char* name) {
  for (;; ++word, ++name) {
    char c = *word >= 'A' && *word <= 'Z' ? char(*word - 'A' + 'a') : *word;
    if (c != *name) return false;
    if (!c) return true;
  }
}
constexpr int32_t find(const char* word, const char* const* names, int32_t count, int32_t base) {
  for (int32_t i = 0; word && i < count; ++i)
    if (same_folded(word, names[i])) return i + base;
  return -1;
}
}  // namespace obj_words_detail

// 1..72, or 0 for a word that is no key.
constexpr int32_t obj_key_number(const char* word) {
  int32_t n = obj_words_detail::find(word, obj_key_names, OBJ_KEY_COUNT, 1);
  return n < 0 ? 0 : n;
}
// 0..11, or -1 for a word that is no class name.
constexpr int32_t obj_class_number(const char* word) {
  return obj_words_detail::find(word, obj_class_names, 12, 0);
}
// 0..2, or -1.
constexpr int32_t obj_motion_number(const char* word) {
  return obj_words_detail::find(word, obj_motion_names, 3, 0);
}
static_assert(obj_key_number("impact2") == OBJ_KEY_IMPACT2 && obj_key_number("reserved2") == OBJ_KEY_RESERVED2 &&
              obj_key_number("profile") == OBJ_KEY_PROFILE && obj_key_number("cloud") == OBJ_KEY_CLOUD);
