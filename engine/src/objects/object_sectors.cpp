// Sector membership, liquid entry and exit, and contacts: standing on a face,
// standing on or riding an object, and the carrier's rider chain.
#include <cmath>
#include <cstring>
#include <initializer_list>

#include "engine/object_entries.h"
#include "engine/objects.h"
#include "engine/script_hooks.h"
#include "engine/world.h"
#include "engine/world_geometry.h"
#include "../tuning.h"
#include "objects_private.h"

namespace {

// The object whose leave event is running: a leave of it from inside the
// handler (a teleport) raises no second event.
const GameObject* leaving = nullptr;

// Gates sector events and face enter events. The leave events in obj_detach test only the inactive
// player flag.
bool hears_sector(const GameObject* object) { return !(object->flags & (OBJ_HIDDEN | OBJ_INACTIVE_PLAYER)); }

bool is_body(const GameObject* object) { return object->motion_kind == OBJ_MOTION_PHYSICS; }

// The object must be in a sector, because the head of that sector's list is read when there is no
// previous object. The sector's head moves only when the object is the head.
void unlink_from_sector(GameObject* object) {
  Sector* sector = object->sector;
  if (object->sector_prev) object->sector_prev->sector_next = object->sector_next;
  else if (sector->first_object == object) sector->first_object = object->sector_next;
  if (object->sector_next) object->sector_next->sector_prev = object->sector_prev;
  object->sector = nullptr;
  object->sector_next = object->sector_prev = nullptr;
}

// Puts the object at the head of the chain and overwrites its old rider links, so it must already
// be off any other chain; the callers detach it first.
void join_riders(GameObject* object, GameObject* carrier) {
  object->rider_prev = nullptr;
  object->rider_next = carrier->first_rider;
  if (carrier->first_rider) carrier->first_rider->rider_prev = object;
  carrier->first_rider = object;
}

// The carrier is passed in and not read from the object, because obj_detach_riders also unhooks
// riders whose carrier field names something else.
void leave_riders(GameObject* object, GameObject* carrier) {
  if (object->rider_prev) object->rider_prev->rider_next = object->rider_next;
  else if (carrier->first_rider == object) carrier->first_rider = object->rider_next;
  if (object->rider_next) object->rider_next->rider_prev = object->rider_prev;
  object->rider_next = object->rider_prev = nullptr;
}

// Leaves the rider links and the velocity alone. obj_detach therefore settles both while the
// carrier is still known, and calls this afterwards.
void clear_contact(GameObject* object) {
  object->contact_kind = 0;
  object->contact_point = Vec3{0, 0, 0};
  object->contact_face_or_link = nullptr;
  object->carrier_local = Vec3{0, 0, 0};
  std::memset(object->contact_spare, 0, sizeof(object->contact_spare));
  object->carrier = nullptr;
}

// A mover's velocity is its leg direction times its leg speed: direction (0, 0, 1) at speed 3
// gives (0, 0, 3). Any other kind counts as standing still.
Vec3 carrier_velocity(const GameObject* carrier) {
  if (carrier->motion_kind == OBJ_MOTION_PHYSICS) return carrier->phys.velocity;
  if (carrier->motion_kind == OBJ_MOTION_MOVER) {
    const ObjMover& m = carrier->mover;
    return Vec3{m.leg_direction.x * m.leg_speed, m.leg_direction.y * m.leg_speed, m.leg_direction.z * m.leg_speed};
  }
  return Vec3{0, 0, 0};
}

void add_scaled(Vec3* v, const Vec3& d, float scale) {
  v->x += d.x * scale;
  v->y += d.y * scale;
  v->z += d.z * scale;
}

float dot(const Vec3& a, const Vec3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

// The offset is kept in the carrier's own axes, so it still describes the same spot on the carrier
// after the carrier turns.
void set_carrier_local(GameObject* object, const GameObject* carrier) {
  Vec3 d{object->position.x - carrier->position.x, object->position.y - carrier->position.y,
         object->position.z - carrier->position.z};
  g3d_matrix_unrotate_vec(&object->carrier_local, &d, &carrier->orientation);
}

// A hard landing hurts and plays slot 45 before the surface's own slot.
void judge_landing(GameObject* object, const Vec3& normal, int32_t surface_slot) {
  // The speed into the surface: velocity (0, 0, -12) against normal (0, 0, 1) gives 12, and moving
  // away gives a negative value. The callers have already made the velocity relative to a moving
  // surface, so landing on a lift that sinks as fast as the body counts as no impact.
  float impact = is_body(object) ? -dot(object->phys.velocity, normal) : 0.0f;
  if (impact > kObjHardLandingSpeed) {
    obj_entries.falling_damage(object, impact);
    obj_entries.sound_slot(object, 45);
  }
  obj_entries.sound_slot(object, surface_slot);
}

int32_t face_landing_slot(uint32_t face_flags) {
  // Bits 16 to 20 select the surface, and the lowest set bit wins: 0x60000 gives 42. The two
  // highest bits share slot 44.
  uint32_t surface = face_flags & 0x1F0000;
  if (!surface) return 40;
  if (surface & 0x10000) return 41;
  if (surface & 0x20000) return 42;
  if (surface & 0x40000) return 43;
  return 44;
}

Vec3 face_first_corner(const Face* face) {
  const World* world = world_current;
  const MeshFace& mesh = face->mesh_face;
  if (!world || !mesh.vertex_indices || mesh.corner_count == 0) return Vec3{0, 0, 0};
  int32_t v = mesh.vertex_indices[0];
  // An index outside the world's vertices gives the origin, as does a face without corners.
  return v >= 0 && v < world->vertex_count ? world->vertices[v] : Vec3{0, 0, 0};
}

// Event 39 to the current player's scripts.
void report_liquid(GameObject* object, int32_t entered) {
  if (!(object->flags & OBJ_REPORTS_LIQUID) || (object->flags & OBJ_INACTIVE_PLAYER)) return;
  GameObject* player = world_current ? world_current->player : nullptr;
  if (!player) return;
  for (ScriptInstance* script : {player->script, player->script2})
    if (script)
      script_hooks.send(script, kEventWater, kScriptPartyObject, object->index, kScriptPartyNone, entered, 0);
}

// Leaves the sector unless its hooked leave event moved the object; true when left.
bool leave_sector(GameObject* object) {
  Sector* sector = object->sector;
  if (!sector) return true;
  // Hooked sectors raise the event unless the object is hidden or inactive, a quiet release is
  // running, or this same object's leave event is already being handled.
  if ((sector->sector_flags & SECTOR_HOOKED) && hears_sector(object) && !obj_quiet_release && leaving != object) {
    Vec3 before = object->position;
    // Events can nest for different objects, so the outer one is put back afterwards and not
    // simply cleared.
    const GameObject* outer = leaving;
    leaving = object;
    script_hooks.sector_event(sector, object, kEventLeft);
    leaving = outer;
    // A changed position means the handler placed the object itself, so the caller's move is
    // dropped.
    if (std::memcmp(&before, &object->position, sizeof(Vec3)) != 0) return false;
    // The handler may also have changed the sector without moving the object; unlinking now would
    // take it out of the new list.
    if (object->sector != sector) return false;
  }
  unlink_from_sector(object);
  return true;
}

}  // namespace

// Staying in the same sector does nothing, and a null sector leaves the object in none. When the
// leave event has moved the object, the requested sector is not entered.
void obj_set_sector(GameObject* object, Sector* sector, int32_t quiet) {
  if (object->sector == sector) return;
  if (!leave_sector(object)) return;
  if (sector) obj_enter_sector(object, sector, quiet, 0);
}

void obj_enter_sector(GameObject* object, Sector* sector, int32_t quiet_liquid, int32_t no_events) {
  // A list keeps each object once.
  if (object->sector) unlink_from_sector(object);
  // The object is linked in before the liquid and event steps, so that handlers already see it in
  // the new sector.
  object->sector = sector;
  object->sector_prev = nullptr;
  object->sector_next = sector->first_object;
  if (sector->first_object) sector->first_object->sector_prev = object;
  sector->first_object = object;
  // Either argument quiets the liquid change, but only no_events holds back the sector's own enter
  // event.
  int32_t quiet = quiet_liquid || no_events;
  if (sector->sector_flags & SECTOR_LIQUID) {
    // Going from one liquid sector to another is no new entry, because the flag is still set.
    if (!(object->flags & OBJ_IN_LIQUID)) {
      // A body lets go of what it stands on or rides when it enters liquid; a held one keeps its
      // contact.
      if (is_body(object) && object->contact_kind && !(object->contact_kind & OBJ_HELD)) obj_detach(object);
      obj_enter_liquid(object, quiet);
    }
  } else if (object->flags & OBJ_IN_LIQUID) {
    obj_leave_liquid(object, quiet);
  }
  if (!no_events && (sector->sector_flags & SECTOR_HOOKED) && hears_sector(object))
    script_hooks.sector_event(sector, object, kEventEntered);
}

void obj_leave_sector(GameObject* object) { leave_sector(object); }

// The flag, the animation mode and the death check apply even when quiet. Sound, script report and
// damping are left out then.
void obj_enter_liquid(GameObject* object, int32_t quiet) {
  object->flags |= OBJ_IN_LIQUID;
  obj_entries.anim_liquid_mode(object, 1);
  if (object->flags & OBJ_DIES_IN_LIQUID) obj_destroy(object);
  if (quiet) return;
  // Judged before the damping below changes the vertical speed.
  bool splash = is_body(object) && std::fabs(object->phys.velocity.z) > kObjSplashSpeed;
  obj_entries.sound_slot(object, splash ? 27 : 26);
  report_liquid(object, 1);
  if (is_body(object)) object->phys.velocity.z *= kObjLiquidEntryDamping;
}

// Here quiet holds back only the script report; the sound slot is played either way.
void obj_leave_liquid(GameObject* object, int32_t quiet) {
  object->flags &= ~OBJ_IN_LIQUID;
  obj_entries.anim_liquid_mode(object, 0);
  bool slow = is_body(object) && g3d_vec3_length(&object->phys.velocity) < kObjLiquidExitSpeed;
  obj_entries.sound_slot(object, slow ? 29 : 28);
  if (object->flags & OBJ_DIES_OUT_OF_LIQUID) obj_destroy(object);
  if (!quiet) report_liquid(object, 0);
}

void obj_stand_on_face(GameObject* object, Face* face, int32_t quiet) {
  if ((object->contact_kind & OBJ_ON_FACE) && object->carrier == face) return;
  // Read before the detach clears it: only an object that had no contact has landed, while one
  // stepping from another surface has not.
  bool fresh = object->contact_kind == 0;
  // Detaching first gives the old surface's motion back to the velocity, before the new surface's
  // motion is taken off.
  if (!fresh) obj_detach(object);
  object->contact_kind = OBJ_ON_FACE;
  object->contact_point = face_first_corner(face);
  object->contact_face_or_link = &face->mesh_face;
  object->carrier = face;
  if (is_body(object)) {
    // The flag spoke for the previous surface, so alignment has to start again on this one.
    object->phys.physics_flags &= ~PHYS_ALIGNED;
    if (face->face_flags & FACE_MOVING) {
      Vec3 scroll;
      obj_entries.face_scroll_get(face, &scroll);
      // On a moving face the velocity is kept relative to the face. A body at speed 5 along a
      // scroll of 2 stores 3, and obj_detach adds the 2 again.
      add_scaled(&object->phys.velocity, scroll, -1.0f);
    }
  }
  if ((face->face_flags & FACE_HOOKED) && hears_sector(object)) script_hooks.face_event(face, object, kEventEntered);
  // The event handler may have detached or moved the object, so the landing is judged only if it
  // still stands on this face.
  if (fresh && !quiet && object->carrier == face)
    judge_landing(object, face->mesh_face.normal, face_landing_slot(face->face_flags));
}

void obj_stand_on_object(GameObject* object, GameObject* carrier, MeshFace* polygon, const Vec3* vertices,
                         int32_t quiet) {
  // The polygon is part of the contact, so stepping onto another polygon of the same carrier
  // attaches the object anew.
  if ((object->contact_kind & OBJ_ON_OBJECT) && object->carrier == carrier && object->contact_face_or_link == polygon)
    return;
  bool fresh = object->contact_kind == 0;
  if (!fresh) obj_detach(object);
  object->contact_kind = OBJ_ON_OBJECT;
  object->contact_point = Vec3{0, 0, 0};
  if (polygon && vertices && polygon->vertex_indices && polygon->corner_count)
    object->contact_point = vertices[polygon->vertex_indices[0]];
  object->contact_face_or_link = polygon;
  object->carrier = carrier;
  join_riders(object, carrier);
  // From here the velocity is relative to the carrier, which the landing check below relies on;
  // obj_detach adds the carrier's velocity back.
  if (is_body(object)) add_scaled(&object->phys.velocity, carrier_velocity(carrier), -1.0f);
  set_carrier_local(object, carrier);
  if (carrier->flags & OBJ_SCRIPTED) script_hooks.object_event(carrier, object, kEventEntered);
  if (fresh && !quiet && object->carrier == carrier) {
    // Straight up serves when no polygon is given. A polygon's normal is stored in the carrier's
    // axes and must be turned into the world's.
    Vec3 normal{0, 0, 1};
    if (polygon) g3d_matrix_rotate_vec(&normal, &polygon->normal, &carrier->orientation);
    int32_t slot = (carrier->flags & 0x400000) ? 41 : (carrier->flags & 0x800000) ? 44 : 40;
    judge_landing(object, normal, slot);
  }
}

// Riding joins the same chain as standing, but the velocity is not made relative and no landing is
// judged.
void obj_ride(GameObject* object, GameObject* carrier) {
  if ((object->contact_kind & OBJ_RIDES) && object->carrier == carrier) return;
  if (object->contact_kind) obj_detach(object);
  object->contact_kind = OBJ_RIDES;
  object->carrier = carrier;
  join_riders(object, carrier);
  set_carrier_local(object, carrier);
  if (carrier->flags & OBJ_SCRIPTED) script_hooks.object_event(carrier, object, kEventEntered);
}

void obj_detach(GameObject* object) {
  uint32_t kind = object->contact_kind;
  if ((kind & (OBJ_ON_OBJECT | OBJ_RIDES)) && object->carrier) {
    // The carrier field holds either an object or a face, and only the contact kind tells which
    // cast is right.
    auto* carrier = static_cast<GameObject*>(object->carrier);
    if (is_body(object)) add_scaled(&object->phys.velocity, carrier_velocity(carrier), 1.0f);
    leave_riders(object, carrier);
    // The contact is gone before the event goes out, so a handler may attach the object elsewhere
    // without having that wiped afterwards.
    clear_contact(object);
    if ((carrier->flags & OBJ_SCRIPTED) && !(object->flags & OBJ_INACTIVE_PLAYER) && !obj_quiet_release)
      script_hooks.object_event(carrier, object, kEventLeft);
    return;
  }
  if ((kind & OBJ_ON_FACE) && object->carrier) {
    auto* face = static_cast<Face*>(object->carrier);
    if (is_body(object) && (face->face_flags & FACE_MOVING)) {
      Vec3 scroll;
      obj_entries.face_scroll_get(face, &scroll);
      add_scaled(&object->phys.velocity, scroll, 1.0f);
    }
    clear_contact(object);
    if ((face->face_flags & FACE_HOOKED) && !(object->flags & OBJ_INACTIVE_PLAYER) && !obj_quiet_release)
      script_hooks.face_event(face, object, kEventLeft);
    return;
  }
  // Reached by a held object, or by a contact without a carrier: there is no chain or surface
  // motion to settle.
  clear_contact(object);
}

void obj_detach_riders(GameObject* object) {
  // Each detach takes the head off the chain.
  while (GameObject* rider = object->first_rider) {
    // obj_detach works on the rider's own carrier field. With a different carrier there, this
    // chain would keep its head and the loop would not end, so the rider is unhooked directly.
    if (rider->carrier != object) {
      leave_riders(rider, object);
      continue;
    }
    obj_detach(rider);
  }
}
