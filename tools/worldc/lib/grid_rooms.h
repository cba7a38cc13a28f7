// `grid`: R x C square rooms in rows along +Y and columns along +X, each joined
// to its neighbours by a doorway centred on the shared wall.
#pragma once
#include <string>

#include "world_description.h"

namespace worldc {

struct GridDesc {
  std::string name;  // rooms are <name>_<row>_<column>, from 0
  std::string where;
  int rows = 1, columns = 1;
  double size = 4;           // side of a room
  double door_width = 1;     // 0: rooms not joined
  double height = 3;         // floor to ceiling
  double door_height = 0;    // 0: the full height
  double floor = 0;
  Point2 origin;             // corner of room 0_0 with the least x and y
  double face_light = 0.5, object_light = 0;
  double attenuation = 0;
  std::string colormap, floor_material, ceiling_material, wall_material;
};

// Appends the rooms as sectors and the doorways as portals. Walls of a room:
// 0 south (least y), 1 east, 2 north, 3 west.
void AddGridRooms(const GridDesc& grid, WorldDescription* out);

}  // namespace worldc
