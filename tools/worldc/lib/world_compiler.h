// worldc's whole job in memory: a world description in, a world file out.
#pragma once
#include <string>

#include "diagnostics.h"

namespace worldc {

// Parses `text` (named `file` in messages), builds the world and writes it to
// `world_file`. False, with every fault found in `diagnostics`, when the
// description is bad; nothing is written then.
bool CompileWorld(const std::string& text, const std::string& file, std::string* world_file, Diagnostics* diagnostics);

}  // namespace worldc
