// Pick-ups: touched by players, taken through a native, hidden while their
// respawn time runs or gone when their life ends; and the entries of pick-ups
// and explosions.
#include "engine/clock.h"
#include "engine/collision.h"
#include "engine/engine_state.h"
#include "engine/game_object.h"
#include "engine/object_entries.h"
#include "engine/object_keys.h"
#include "engine/objects.h"
#include "engine/pickups.h"
#include "engine/player.h"
#include "engine/script_hooks.h"
#include "platform/rounding.h"
#include "src/tuning.h"

namespace {

// Controls a pick-up from touch to return and connects pick-ups and explosions to the engine's
// entry tables. A touch raises a script event; pickup_touch then carries out the taking, hiding a
// respawning pick-up with a lifetime that serves as its timer, or destroying it. When a lifetime
// ends, pickup_expire brings the pick-up back to the place pickup_init saved, or removes it.
// pickups_install has to run before the tables can reach these functions.
void fuse_update(GameObject* explosion, float) { blast_update(explosion); }

}  // namespace

int pickup_contact(GameObject* pickup, GameObject* player, Contact*, int32_t) {
  // A player standing on the pick-up touches it again in frame after frame, so rearm_time holds
  // the event back until kPickupRearmMs has passed.
  if (coll_line_clear(player, pickup, 0) && pickup->pickup.rearm_time < clock_game_ms) {
    script_hooks.object_event(pickup, player, kEventTouched);
    pickup->pickup.rearm_time = clock_game_ms + kPickupRearmMs;
  }
  return 0;
}

void pickup_init(GameObject* p) {
  p->pickup.spawn_position = p->position;
  p->pickup.spawn_sector = p->sector;
}

void pickup_touch(GameObject* p, GameObject* taker) {
  if (!p) return;
  // Raised before the pick-up is hidden or destroyed, so the handler still finds it in place.
  // Other takers raise no event.
  if (taker && taker == player_current_object) script_hooks.object_event(p, taker, kEventPickupTaken);
  if (p->pickup.class_flags & PICKUP_RESPAWNS) {
    p->flags |= OBJ_HIDDEN;
    // A time that rounds to nothing (or wraps) would mean an unlimited life: hidden for good.
    double ms = double(p->pickup.respawn_time) * kPickupMsPerSecond;
    p->lifetime = ms >= 1.0 && ms < 2147483647.0 ? uint32_t(rnd_floor(ms)) : 1u;
  } else {
    obj_destroy(p);
  }
}

void pickup_expire(GameObject* p) {
  if ((p->pickup.class_flags & PICKUP_RESPAWNS) && p->pickup.spawn_sector) {
    if (p->motion_kind == OBJ_MOTION_PHYSICS) p->phys.velocity = Vec3{0, 0, 0};
    obj_leave_sector(p);
    // Copied so that obj_place is not handed a pointer into the object it is changing.
    Matrix34 orientation = p->orientation;
    obj_place(p, &p->pickup.spawn_position, &orientation);
    obj_set_sector(p, p->pickup.spawn_sector, 1);
    // 0 means an unlimited life, so the returned pick-up does not expire again until it is taken.
    p->lifetime = 0;
    p->flags &= ~OBJ_HIDDEN;
    script_hooks.object_event(p, p, kEventPickupRespawned);
    return;
  }
  // Drawn in the last frame, so probably still in view: it lingers a little longer instead of
  // vanishing before the player's eyes.
  if (p->last_drawn_frame + 1 == eng_frame_counter) {
    p->lifetime = kPickupLingerMs;
    return;
  }
  obj_destroy(p);
}

int pickup_parse_keys(const char* value, GameObject* o, int32_t key) {
  if (key == OBJ_KEY_CLASS_FLAGS) {
    int32_t flags;
    if (!obj_value_int(value, &flags)) return 0;
    o->pickup.class_flags = uint32_t(flags);
    return 1;
  }
  if (key == OBJ_KEY_RESPAWN) return obj_value_real(value, &o->pickup.respawn_time) ? 1 : 0;
  return 0;
}

void pickups_install() {
  ObjClassEntries& p = obj_entries.klass[OBJ_CLASS_PICKUP];
  p.setup = pickup_init;
  p.expire = pickup_expire;
  p.keys = pickup_parse_keys;
  ObjClassEntries& e = obj_entries.klass[OBJ_CLASS_EXPLOSION];
  e.setup = blast_init;
  e.keys = blast_parse_keys;
  obj_entries.controller[OBJ_CTL_FUSE].update = fuse_update;
}
