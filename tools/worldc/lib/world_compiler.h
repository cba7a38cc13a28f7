// worldc's whole job in memory: a world description in, a world file out.
#pragma once
#include <string>

#include "compiled_world.h"
#include "diagnostics.h"
#include "texset_coordinates.h"

namespace worldc {

// Parses `text` (named `file` in messages), builds the world and writes it to
// `world_file`. False, with every fault found in `diagnostics`, when the
// description is bad; nothing is written then. With `texsets`, a material not
// drawn textured on a set whose faces carry texture coordinates is a fault
// (the world loader would read a coordinate the face does not have).
bool CompileWorld(const std::string& text, const std::string& file, std::string* world_file, Diagnostics* diagnostics,
                  const TexsetCoordinates& texsets = nullptr);

// The same up to the records the file is written from.
bool BuildWorld(const std::string& text, const std::string& file, CompiledWorld* world, Diagnostics* diagnostics,
                const TexsetCoordinates& texsets = nullptr);

}  // namespace worldc
