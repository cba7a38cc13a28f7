/*
 * Takes the place of the raster libraries and draws nothing: each registered entry either counts
 * its call or copies the polygons it is given into g3d_recording. Once installed, the entries are
 * reached through the library's back-end table when a batch is flushed, and the results can be
 * read afterwards.
 */
#include "g3d/recording_backend.h"

#include <algorithm>
#include <utility>

#include "g3d/batch.h"

RecordingBackEnd g3d_recording;

namespace {

// Vertex runs are copied by value because the record's pointers may lead into batch pools that are
// reused after a flush.
void record(int32_t path, int32_t slot, PolygonRecord* r, TextureFrame* frame, float level) {
  RecordedPolygon p{};
  p.path = path;
  p.slot = slot;
  p.frame = frame;
  p.level = level;
  p.record = *r;
  p.vertex_count = std::min(r->vertex_count, G3D_POLY_MAX_VERTICES);
  // Runs a hand-made record lacks stay zero.
  for (uint32_t i = 0; i < p.vertex_count; ++i) {
    if (r->xyz) p.xyz[i] = r->xyz[i];
    if (r->uv) p.uv[i] = r->uv[i];
    if (r->intensity) p.intensity[i] = r->intensity[i];
  }
  g3d_recording.polygons.push_back(p);
}

// A driver call carries neither back end nor slot, so both are template arguments and each table
// entry is a function that knows its own place.
template <int32_t Path, int32_t Slot>
void driver(PolygonRecord* r, TextureFrame* frame, float level) {
  record(Path, Slot, r, frame, level);
}

template <int32_t Path, int32_t... Slots>
void fill(G3dDriver* table, std::integer_sequence<int32_t, Slots...>) {
  ((table[Slots] = driver<Path, Slots>), ...);
}

void init_reciprocals() { ++g3d_recording.reciprocal_inits; }
int init_line_range() {
  ++g3d_recording.line_range_inits;
  return 1;
}
void clear() { ++g3d_recording.clears; }
void reset_stats() { ++g3d_recording.stats_resets; }
// The flush empties the batch only after this returns, so the records are still there to copy.
void render() {
  ++g3d_recording.renders;
  for (uint32_t i = 0; i < g3d_batch.count; ++i)
    record(G3D_RECORDED_SPAN, -1, &g3d_batch.records[i], nullptr, 0.0f);
}

}  // namespace

void g3d_recording_install() {
  G3dDriver table[G3D_DRIVER_COUNT];
  fill<G3D_RECORDED_DIRECT>(table, std::make_integer_sequence<int32_t, G3D_DRIVER_COUNT>());
  g3d_register_drivers(G3D_BACKEND_DIRECT, table);
  fill<G3D_RECORDED_DEPTH>(table, std::make_integer_sequence<int32_t, G3D_DRIVER_COUNT>());
  g3d_register_drivers(G3D_BACKEND_DEPTH, table);
  g3d_register_reciprocals(init_reciprocals);
  g3d_register_span_buffer({init_line_range, clear, render, reset_stats});
}

void g3d_recording_clear() { g3d_recording = RecordingBackEnd{}; }

void g3d_recording_draw_fn(PolygonRecord* r, TextureFrame* frame, float level) {
  record(G3D_RECORDED_CALLBACK, -1, r, frame, level);
}
