/*
 * Expands a grid into ordinary sectors and portals, which are then built like any others. All
 * rooms are appended first, row by row, and the doorways follow. A doorway names its rooms through
 * RoomName and its walls by number, so both must agree with how the rooms were made.
 */
#include "grid_rooms.h"

namespace worldc {

namespace {

std::string RoomName(const GridDesc& g, int row, int column) {
  return g.name + "_" + std::to_string(row) + "_" + std::to_string(column);
}

// A doorway through wall `wall_a` of room a into wall `wall_b` of room b,
// centred on the shared wall.
void AddDoorway(const GridDesc& g, const std::string& a, int wall_a, const std::string& b, int wall_b,
                WorldDescription* out) {
  PortalDesc p;
  p.where = g.where;
  p.sector[0] = a;
  p.sector[1] = b;
  p.wall[0] = wall_a;
  p.wall[1] = wall_b;
  p.has_along = true;
  // Being centred, the opening lies at the same distances from either wall's start: size 4 and
  // door width 1 give 1.5 to 2.5.
  p.along[0] = (g.size - g.door_width) / 2;
  p.along[1] = (g.size + g.door_width) / 2;
  p.has_span = true;
  p.span[0] = g.floor;
  p.span[1] = g.floor + (g.door_height > 0 ? g.door_height : g.height);
  p.attenuation[0] = p.attenuation[1] = g.attenuation;
  out->portals.push_back(p);
}

}  // namespace

void AddGridRooms(const GridDesc& g, WorldDescription* out) {
  for (int row = 0; row < g.rows; ++row)
    for (int column = 0; column < g.columns; ++column) {
      SectorDesc s;
      s.name = RoomName(g, row, column);
      s.where = g.where;
      double x0 = g.origin.x + column * g.size, y0 = g.origin.y + row * g.size;
      // This corner order fixes the wall numbers that the AddDoorway calls below depend on.
      s.corners = {{x0, y0}, {x0 + g.size, y0}, {x0 + g.size, y0 + g.size}, {x0, y0 + g.size}};
      s.floor = g.floor;
      s.ceiling = g.floor + g.height;
      s.heights_given = true;
      s.face_light = g.face_light;
      s.object_light = g.object_light;
      s.colormap = g.colormap;
      s.floor_material = g.floor_material;
      s.ceiling_material = g.ceiling_material;
      s.wall_material = g.wall_material;
      out->sectors.push_back(s);
    }
  if (g.door_width <= 0) return;
  for (int row = 0; row < g.rows; ++row)
    for (int column = 0; column < g.columns; ++column) {
      // Each room joins only its east and north neighbours, so a shared wall gets one doorway: 2
      // rows of 3 columns give 4 + 3 = 7.
      if (column + 1 < g.columns) AddDoorway(g, RoomName(g, row, column), 1, RoomName(g, row, column + 1), 3, out);
      if (row + 1 < g.rows) AddDoorway(g, RoomName(g, row, column), 2, RoomName(g, row + 1, column), 0, out);
    }
}

}  // namespace worldc
