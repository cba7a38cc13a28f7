// Screen polygons of the batch: the records every submitter fills and every
// back end reads, and the one global batch that holds them with its vertex pools.
#pragma once
#include <cstdint>

struct TextureSet;
struct TextureFrame;
struct ColorMap;
struct SbufSlot;  // the span buffer's polygon slot; only its own routines look inside
struct PolygonRecord;

constexpr uint32_t G3D_BATCH_RECORDS = 512;
constexpr uint32_t G3D_BATCH_POOL = 16384;
// Most vertices one polygon may have, after clipping; also the free entries every
// pool keeps in reserve, so a submitter can write a whole polygon unchecked.
constexpr uint32_t G3D_POLY_MAX_VERTICES = 32;

// poly_flags
constexpr uint32_t G3D_POLY_CALLBACK = 1;    // drawn by the record's own draw_fn / span_setup_fn
// face_flags (copied from the face; the batch reads only this bit)
constexpr uint32_t G3D_FACE_TRANSLUCENT = 2;  // through the translucency map's blend table
// pool_mask of g3d_batch_commit_poly
constexpr uint8_t G3D_POOL_XYZ = 1;
constexpr uint8_t G3D_POOL_UV = 2;
constexpr uint8_t G3D_POOL_INTENSITY = 4;

// Draw modes, shading modes and texture modes of a record.
enum : int32_t { G3D_DRAW_NONE, G3D_DRAW_POINTS, G3D_DRAW_WIRE, G3D_DRAW_SOLID, G3D_DRAW_TEXTURED };
enum : int32_t { G3D_SHADE_NONE, G3D_SHADE_BASE, G3D_SHADE_FLAT, G3D_SHADE_GOURAUD };
enum : int32_t { G3D_TEX_AFFINE, G3D_TEX_PERSPECTIVE };

// x and y in pixels of the frame surface (y down); depth is the camera-space depth,
// larger is farther.
struct ScreenVertex {
  float x;
  float y;
  float depth;
};

// Texel coordinates of mip level 0.
struct TexCoord {
  float u;
  float v;
};

// level: the final flat level in shade rows for flat-lit shadings, else 0.
using G3dPolyDrawFn = void (*)(PolygonRecord* record, TextureFrame* frame, float level);
using G3dSpanSetupFn = void (*)(SbufSlot* slot, TextureFrame* frame, float level);

struct PolygonRecord {
  uint32_t poly_flags;  // written by commit
  uint32_t face_flags;
  int32_t draw_mode;
  int32_t shading;
  int32_t texture_mode;
  G3dPolyDrawFn draw_fn;          // callback polygons only
  G3dSpanSetupFn span_setup_fn;   // callback polygons only, on the span-buffer path
  uint32_t vertex_count;          // written by commit
  ScreenVertex* xyz;              // pool runs, written by alloc
  TexCoord* uv;
  float* intensity;               // per-vertex levels; final levels in shade rows once drawn
  TextureSet* texture_set;        // may be null: such a record draws nothing
  int32_t frame_index;            // -1: the set's current frame
  float ambient;                  // floor level, used when render flag 2 is set
  float flat_level;               // input of flat shading; the final level once drawn
  float base_level;
  ColorMap* color_map;            // the current shade map at commit
  int32_t reversed;               // nonzero: the back side is drawn, chains walk the other way
  // Screen box: smallest and largest vertex x and y, each rounded up.
  int32_t box_left;
  int32_t box_right;
  int32_t box_top;
  int32_t box_bottom;
  float depth_min;
  float depth_max;
  uint32_t top_vertex;     // first vertex with the smallest y
  uint32_t bottom_vertex;  // first vertex with the largest y
  int32_t tag;             // the polygon tag at commit; the span buffer orders by it
};

struct PolygonBatch {
  PolygonRecord records[G3D_BATCH_RECORDS];
  uint32_t count;  // records queued, read in order by the back ends
  ScreenVertex xyz_pool[G3D_BATCH_POOL];
  TexCoord uv_pool[G3D_BATCH_POOL];
  float intensity_pool[G3D_BATCH_POOL];
  uint32_t xyz_used;
  uint32_t uv_used;
  uint32_t intensity_used;
  uint32_t frame_total;  // records flushed since the frame counters were reset
};

// The one batch; empty at program start and after every flush.
extern PolygonBatch g3d_batch;
