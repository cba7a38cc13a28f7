// Writes a compiled world as a world file (docs/formats/world.md), sections in
// the order their dependencies need: header, texsets, the asset lists,
// geometry, sectors, templates, instances, objects, endworld. Sections with
// nothing to hold are left out; a world without sectors has no geometry.
#pragma once
#include <string>

#include "compiled_world.h"

namespace worldc {

std::string WriteWorld(const CompiledWorld& world);

}  // namespace worldc
