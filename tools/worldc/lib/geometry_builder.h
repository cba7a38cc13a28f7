// Builds the geometry of a world from its description: merged vertices,
// texture coordinates in texels, links, faces in one run per sector, sectors
// with vertex lists, centres, radii and inner boxes, and corner levels baked
// from the lights. What it guarantees is listed in docs/formats/world.md.
#pragma once
#include <map>
#include <string>

#include "compiled_world.h"
#include "diagnostics.h"
#include "world_description.h"

namespace worldc {

// Corner coordinates and heights lie within this distance of the origin.
constexpr double kMaxCoordinate = 1e6;
// Inner boxes keep this distance from every face plane.
constexpr double kBoxMargin = 1e-3;

// Names that `@name` can stand for, with their index, and where each was given.
struct NameIndex {
  std::map<std::string, int> index;
  std::map<std::string, std::string> where;
};

// Fills the colour maps, texture-set list, vertices, texture coordinates,
// links, faces and sectors of `out`, and enters sector names and face tags in
// `names`. False when something was reported.
bool BuildGeometry(const WorldDescription& d, CompiledWorld* out, NameIndex* names, Diagnostics* diagnostics);

// The first sector whose prism holds the point, or -1.
int SectorHolding(const WorldDescription& d, const double point[3]);

}  // namespace worldc
