// Reads a world description (docs/formats/world-description.md) into its
// records. Every fault is reported with the file and line and parsing goes on,
// so one run names as many faults as it can; the result is usable only when
// nothing was reported.
#pragma once
#include <string>

#include "diagnostics.h"
#include "world_description.h"

namespace worldc {

// Description limits, so no input can make the compiler run away.
constexpr int kMaxSectors = 8192;
constexpr int kMaxSectorCorners = 24;  // the floor is one face
constexpr int kMaxGridSide = 128;
constexpr int kMaxObjects = 640;       // the engine's object array
constexpr int kMaxLights = 1024;
constexpr int kMaxListItems = 4096;    // per list
constexpr int kMaxSpare = 4096;        // per list

bool ParseDescription(const std::string& text, const std::string& file, WorldDescription* out,
                      Diagnostics* diagnostics);

}  // namespace worldc
