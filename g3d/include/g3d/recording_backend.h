// A back end for tests: it stores every polygon the dispatch hands over, with the
// driver chosen and the level passed, and counts the calls of the span buffer's
// entry points (whose render stores every queued record). Register it before
// g3d_init with g3d_recording_install.
#pragma once
#include <cstdint>
#include <vector>

#include "g3d/backends.h"
#include "g3d/polygon.h"

enum : int32_t {
  G3D_RECORDED_DIRECT,    // a driver of the direct table
  G3D_RECORDED_DEPTH,     // a driver of the depth table
  G3D_RECORDED_CALLBACK,  // g3d_recording_draw_fn as a record's own draw routine
  G3D_RECORDED_SPAN       // read by the span buffer's render
};

struct RecordedPolygon {
  int32_t path;          // G3D_RECORDED_*
  int32_t slot;          // G3dDriverSlot; -1 off the driver tables
  TextureFrame* frame;   // as handed over; null for span-buffer records
  float level;           // as handed over; 0 for span-buffer records
  PolygonRecord record;  // a copy; its pool pointers are stale after the flush
  uint32_t vertex_count;
  ScreenVertex xyz[G3D_POLY_MAX_VERTICES];  // copies of the runs, as the driver saw them
  TexCoord uv[G3D_POLY_MAX_VERTICES];
  float intensity[G3D_POLY_MAX_VERTICES];
};

struct RecordingBackEnd {
  std::vector<RecordedPolygon> polygons;
  uint32_t reciprocal_inits;
  uint32_t line_range_inits;
  uint32_t clears;
  uint32_t renders;
  uint32_t stats_resets;
};

extern RecordingBackEnd g3d_recording;

// Fills both driver tables and every entry point with the recorder.
void g3d_recording_install();
// Forgets what was recorded; counters to 0.
void g3d_recording_clear();
// A draw routine for callback polygons that records them.
void g3d_recording_draw_fn(PolygonRecord* record, TextureFrame* frame, float level);
