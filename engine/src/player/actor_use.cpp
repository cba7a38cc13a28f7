// An actor's use trace and the contact handlers that collision runs for actors.
#include <initializer_list>

#include "engine/actors.h"
#include "engine/ai.h"
#include "engine/coll_handlers.h"
#include "engine/collision.h"
#include "engine/game_object.h"
#include "engine/move_slide.h"
#include "engine/player.h"
#include "engine/probe.h"
#include "engine/script_hooks.h"
#include "engine/world_geometry.h"
#include "src/tuning.h"

namespace {

// Lets an actor use what lies in front of it and passes contacts on to AI controllers. The current
// player's use goes to the probe; another actor's casts one ray along its aimed forward axis and
// sends the use event to at most one scripted object and one hooked face. The two contact handlers
// let the collision code respond first and raise an AI event only when that response reports the
// contact as taken.
void tell_controller(GameObject* object, uint32_t message, uintptr_t argument) {
  if (object && object->controller_kind == OBJ_CTL_AI && object->controller)
    aictl_raise_event(object->controller, message, argument);
}

bool is_actor(const GameObject* o) { return o->klass == OBJ_CLASS_CREATURE || o->klass == OBJ_CLASS_PLAYER; }

}  // namespace

void obj_use(GameObject* actor) {
  if (!actor) return;
  if (actor == player_current_object) {
    probe_use(actor, 2);
    return;
  }
  Vec3 start = actor->position;
  g3d_vec3_add(&start, &actor->actor.use_offset);
  Matrix34 m = actor->orientation;
  m.translation = Vec3{0, 0, 0};
  if (is_actor(actor)) {
    Vec3 aim{actor->actor.aim_angles[0], actor->actor.aim_angles[1], actor->actor.aim_angles[2]};
    g3d_matrix_rotate_local(&m, &aim);
  }
  if (!actor->sector) return;
  // The use offset may carry the start into another sector than the actor's own, so the sector for
  // the query is looked up from the actor's position to the start.
  Sector* sector = coll_find_sector(actor->sector, &actor->position, &start, 0.0f);
  // An actor whose radius does not exceed the offset gets no positive length and casts nothing.
  float length = actor->radius - kActorUseTraceOffset;
  if (!sector || !(length > 0.0f)) return;
  Vec3 forward = m.y_row;
  g3d_vec3_normalize(&forward);
  // Without self: the class-pair matrix would pass over what is not collided with.
  if (coll_query_begin(sector, nullptr, &start, &forward, length, kActorUseTraceRadius, COLL_NO_CROSSINGS) >= 0.0f) {
    bool face_done = false, object_done = false;
    while (Contact* c = coll_query_next()) {
      c->taken = 1;
      if (c->object && c->object != actor) {
        GameObject* o = c->object;
        // Passing over these does not end the search, so a scripted object behind a pickup can
        // still receive the event.
        if (object_done || !(o->flags & OBJ_SCRIPTED) || o->klass == OBJ_CLASS_PICKUP ||
            o->klass == OBJ_CLASS_PROJECTILE)
          continue;
        object_done = true;
        script_hooks.object_event(o, actor, kEventUse);
      } else if (c->face && !face_done && (c->face->face_flags & FACE_HOOKED)) {
        face_done = true;
        script_hooks.face_event(c->face, actor, kEventUse);
      }
    }
  }
  coll_query_end();
}

int obj_actor_face_contact(GameObject* mover, Face* face, Contact* contact) {
  int took = coll_surface_contact(mover, face, contact);
  if (took) tell_controller(mover, AI_MSG_BUMPED, 0);
  return took;
}

int obj_actor_object_contact(GameObject* a, GameObject* b, Contact* contact, int32_t swapped) {
  int took = coll_object_response(a, b, contact, swapped);
  // Each side is told about the other, with the other object's pointer as the argument; a side
  // without an AI controller is skipped.
  if (took) {
    tell_controller(a, AI_MSG_TOUCHED, reinterpret_cast<uintptr_t>(b));
    tell_controller(b, AI_MSG_TOUCHED, reinterpret_cast<uintptr_t>(a));
  }
  return took;
}
