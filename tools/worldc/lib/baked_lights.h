// Corner levels from the description's lights. A light reaches the corners of
// its own sector's faces that it stands in front of, and the corners of a
// neighbouring sector seen from it through an open portal of its sector; each
// adds intensity x (1 - distance / radius) within its radius. Levels are
// summed and clamped to 0..1.
#pragma once
#include "compiled_world.h"
#include "diagnostics.h"
#include "world_description.h"

namespace worldc {

// Needs the faces, links and sectors built; false when a light was reported.
bool BakeLights(const WorldDescription& d, CompiledWorld* world, Diagnostics* diagnostics);

}  // namespace worldc
