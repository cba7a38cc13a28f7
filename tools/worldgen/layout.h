// Seeded world layouts written as world descriptions (docs/formats/world-description.md):
// chains and mazes of rectangular rooms of varied sizes and heights, with
// doorways that are open, closed, player-blocking, windows or grilles, liquid
// rooms, ramps and materials chosen by the direction a face looks.
#pragma once
#include <cstdint>
#include <string>

namespace worldgen {

enum class Shape { kChain, kMaze };

struct LayoutOptions {
  Shape shape = Shape::kMaze;
  int rooms = 20;
  uint32_t seed = 1;
  int loops = -1;  // extra doorways of a maze beyond its spanning tree; -1: a tenth of the rooms
};

// The description; the same options always give the same text.
std::string make_layout(const LayoutOptions& options);

}  // namespace worldgen
