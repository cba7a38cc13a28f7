// The span buffer's records. A flush gives every batch record one slot, every edge
// of at least one scan line one edge, and every visible run of a polygon on a line
// one span; all three live in fixed pools of the span-buffer context. A polygon's
// own span set-up routine (a callback record) receives its slot and must leave a
// span drawer and an edge set-up in it.
#pragma once
#include <bit>
#include <cstdint>

struct PolygonRecord;
struct TextureFrame;
struct SbufSlot;
struct SbufEdge;
struct SbufSpan;

constexpr int kSbufMaxVertices = 32;

using SbufStepFn = void (*)(SbufEdge* edge);
// Fills edge from vertex a to vertex b: 1 when it covers at least one line, else 0.
using SbufEdgeSetupFn = int (*)(SbufEdge* edge, SbufSlot* slot, int a, int b);
using SbufDrawFn = void (*)(SbufSlot* slot);
using SbufFillFn = void (*)(SbufSpan* span);

// How sbuf_scan_line prepares the spans of a slot.
enum SbufKind : int32_t {
  kSbufNone,        // no set-up: the slot builds no edges and draws nothing
  kSbufUntextured,
  kSbufAffine,
  kSbufPersp,
};

struct SbufEdge {
  int32_t side;          // 1 entering (runs down from its first vertex), 0 leaving
  SbufSlot* slot;
  int32_t first_line;
  int32_t line_count;    // at least 1
  float inv_z, inv_z_step;  // entering edges of every kind; per line
  float u_z, u_z_step;      // perspective entering edges
  float v_z, v_z_step;
  int32_t x, x_step;        // 16.16
  int32_t u, u_step;        // affine: 16.16 texels of level 0
  int32_t v, v_step;
  int32_t intensity, intensity_step;  // Gouraud: 16.16 shade rows
  SbufStepFn stepper;
  SbufEdge* prev;        // active list
  SbufEdge* next;        // active list; the start list before the edge is merged
  SbufEdge* next_ending; // end list of its last line
};

struct SbufSlot {
  PolygonRecord* polygon;
  float inv_z[kSbufMaxVertices];
  float u_z[kSbufMaxVertices];  // perspective slots
  float v_z[kSbufMaxVertices];
  // Change of 1/z per pixel: the plane's for perspective slots; for the others the
  // current line's, from its two edges (nearness tests and span starts only).
  float d_inv_z_dx;
  float d_inv_z_dy, d_u_z_dx, d_u_z_dy, d_v_z_dx, d_v_z_dy;  // perspective slots
  int32_t depth_step;    // per-pixel step of Z: trunc(plane d(1/z)/dx * 65536)
  int32_t u_bias, v_bias;
  float inv_z_step16, u_z_step16, v_z_step16;  // 16 x the x gradients
  SbufDrawFn drawer;
  SbufSpan* first_span;
  SbufSpan* last_span;
  int32_t mip_level;
  const uint8_t* level_texels;
  int32_t level_log2_width;
  int32_t level_pitch;   // bytes; picks the filler member
  uint32_t colour;       // untextured: the palette index drawn, low 8 bits
  uint32_t u_mask;       // (width mask >> L) << 16
  uint32_t v_mask;       // (height mask >> L) << level log2 width
  const uint8_t* shade_row;  // flat-lit textured: the level's row; Gouraud: the table
  SbufEdgeSetupFn edge_setup;
  SbufEdge* left_edge;   // most recently merged entering and leaving edges
  SbufEdge* right_edge;
  int32_t run_start;     // 16.16, pixel-aligned
  int32_t inside;        // entering minus leaving edges passed on the current line
  SbufSlot* above;
  SbufSlot* below;
  SbufKind kind;         // chosen with the variant
  int32_t gouraud;       // nonzero: spans carry an intensity
};

struct SbufSpan {
  int32_t x;       // first pixel
  int32_t count;   // at least 1
  int32_t line;
  // untextured: a = colour; affine: a, b = u and its step, c, d = v and its step
  // (16.16, level L); perspective: a, b = u/z and v/z at the first pixel (float bits).
  uint32_t a, b;
  int32_t c, d;
  float inv_z;     // at the first pixel
  int32_t intensity, intensity_step;  // Gouraud
  SbufSpan* next;  // next span of the same slot
};

// What the drawer of the slot being drawn loaded for its fillers.
struct SbufSpanState {
  uint8_t colour;
  int32_t level;
  const uint8_t* texels;
  int32_t row_shift;    // 16 - level log2 width
  uint32_t u_mask, v_mask;
  int32_t u_bias, v_bias;
  const uint8_t* shade_row;
  int32_t depth_step;
  float d_inv_z_dx, d_u_z_dx, d_v_z_dx;
  float inv_z_step16, u_z_step16, v_z_step16;
};

// Perspective spans keep u/z and v/z in the a and b words.
inline float sbuf_bits_float(uint32_t w) { return std::bit_cast<float>(w); }
inline uint32_t sbuf_float_bits(float f) { return std::bit_cast<uint32_t>(f); }
