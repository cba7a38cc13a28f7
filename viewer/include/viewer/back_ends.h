// The three rasteriser back ends the viewer switches among, and the render
// settings each of them needs.
#pragma once
#include <cstdint>

enum class BackEnd : int32_t { kDirect, kSpanBuffer, kDepth };

// Registers every back end with the 3D library; before g3d_init, once.
void RegisterBackEnds();

// Direct: no depth, polygon by polygon, back faces culled, farthest first.
// Span buffer: its ordering, the span-buffer path, back faces culled; a later
// flush draws over an earlier one, so a scene must stay under 512 polygons.
// Depth: the depth buffer, polygon by polygon, back faces culled; the viewport
// needs a depth surface, which its user clears every frame.
void ApplyBackEnd(BackEnd back_end);

const char* BackEndName(BackEnd back_end);
