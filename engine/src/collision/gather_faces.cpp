// One sector's faces into the innermost query level: each linked face is a
// portal or a wall by the query flags and its link's flags; portals give a
// within-reach contact and a centre-line crossing, walls the swept sphere's
// polygon contact.
#include "coll_math.h"
#include "coll_private.h"
#include "engine/collision.h"
#include "engine/world.h"
#include "engine/world_geometry.h"

namespace {

// A linked face for which this is false is tested as a wall, so a link that may not be passed
// blocks like solid geometry.
bool is_portal(const PortalLink* link, uint32_t flags) {
  if (flags & COLL_PORTALS_ONLY) return true;
  // With neither open flag each link is considered; with either one, a link lacking LINK_OPEN is a
  // wall.
  bool considered = !(flags & (COLL_OPEN_LINKS | COLL_ONLY_OPEN)) || (link->link_flags & LINK_OPEN);
  if (!considered) return false;
  if (flags & COLL_PLAYER) {
    if (flags & COLL_OPEN_LINKS) return true;
    // LINK_PLAYER_WALL stops the player even where LINK_COLLISION would let other objects through.
    if (link->link_flags & LINK_PLAYER_WALL) return false;
  }
  return (flags & COLL_OPEN_LINKS) || (link->link_flags & LINK_COLLISION);
}

// Adds up to two contacts: CONTACT_PORTAL makes coll_query_begin gather the sector behind, while
// CONTACT_CROSSING is handed out so that the mover can change sector there.
void gather_portal(Face* face, const Vec3* start, const Vec3* direction, float length, float radius,
                   uint32_t flags, const Vec3* vertices) {
  const MeshFace& polygon = face->mesh_face;
  const Vec3& first = vertices[polygon.vertex_indices[0]];
  float reach;
  // A destination already visited needs no second portal contact, but its crossing is still
  // recorded below.
  bool within = coll_sweep_plane(start, direction, length, radius, &polygon.normal, &first, &reach, flags) &&
                !coll_visited(coll_levels[coll_level], face->link->destination);
  // A query through walls only (no objects, portals only) follows a portal
  // where its centre line crosses it.
  bool with_crossing = (flags & (COLL_PORTALS_ONLY | COLL_NO_OBJECTS)) == (COLL_PORTALS_ONLY | COLL_NO_OBJECTS);
  if (within && !with_crossing) coll_add_face_contact(face, reach, CONTACT_PORTAL, nullptr);
  if (flags & COLL_NO_CROSSINGS) return;
  float t;
  // Radius 0 because the sector changes where the centre passes through the opening, not where the
  // sphere first touches it.
  if (!coll_sweep_polygon(start, direction, length, 0.0f, &polygon, vertices, &t, flags)) return;
  if (within && with_crossing) coll_add_face_contact(face, reach, CONTACT_PORTAL, nullptr);
  coll_add_face_contact(face, t, CONTACT_CROSSING, nullptr);
}

void gather_wall(Face* face, const Vec3* start, const Vec3* direction, float length, float radius,
                 uint32_t flags, const Vec3* vertices) {
  if (flags & COLL_PORTALS_ONLY) return;
  if ((flags & COLL_FLOORS) && !(face->face_flags & FACE_FLOOR)) return;
  const MeshFace& polygon = face->mesh_face;
  const Vec3& first = vertices[polygon.vertex_indices[0]];
  Vec3 end = coll_madd(*start, *direction, length);
  // A sphere approaching the plane is nearest to it at the end of the sweep. With radius 0.5 and
  // the end 0.7 in front, the wall can't be reached and the costlier polygon test is spared.
  if (coll_dot(coll_sub(end, first), polygon.normal) > radius) return;
  float t;
  Vec3 n;
  int kind = coll_sweep_polygon_edges(start, direction, length, radius, &polygon, vertices, &t, &n, flags);
  if (!kind) return;
  // An edge or corner normal points from the nearest point to the start, not along the face
  // normal, so it needs its own test that the motion runs against it.
  if (!(flags & COLL_REACH) && coll_dot(n, *direction) >= 0.0f) return;
  coll_add_face_contact(face, t, uint32_t(kind) | CONTACT_SOLID, &n);
}

}  // namespace

void coll_gather_faces(Sector* sector, const Vec3* start, const Vec3* direction, float length,
                       float radius, uint32_t flags) {
  if (coll_inside_box(sector, coll_madd(*start, *direction, length), radius)) return;
  const Vec3* vertices = world_current->vertices;
  for (int32_t i = 0; i < sector->face_count; ++i) {
    Face* face = &sector->first_face[i];
    // An unlinked face must be FACE_SOLID to count; a linked one is kept without that flag.
    if (!face->link && !(face->face_flags & FACE_SOLID)) continue;
    if (face->link && is_portal(face->link, flags)) gather_portal(face, start, direction, length, radius, flags, vertices);
    else gather_wall(face, start, direction, length, radius, flags, vertices);
  }
}
