/*
 * Collects screen polygons and draws them together. A submitter takes a record from
 * g3d_batch_alloc_poly, fills in its vertices and calls g3d_batch_commit_poly, which clamps them,
 * works out the bounding box and only then claims the record and its pool space. The flush sorts
 * if asked, hands the records to the polygon drivers or the span buffer as the settings choose,
 * and empties the batch. All of it works on the one global batch.
 */
#include "g3d/batch.h"

#include <algorithm>
#include <cmath>

#include "g3d/camera.h"
#include "g3d/color_map.h"
#include "g3d/polygon_dispatch.h"
#include "g3d/render_settings.h"
#include "platform/rounding.h"
#include "src/backend_table.h"
#include "src/batch_flush.h"
#include "src/frame_steps.h"

PolygonBatch g3d_batch;

namespace {

// Close to the largest float, so the first ordinary vertex replaces every starting minimum and
// maximum.
constexpr float kBig = 3.4e38f;
constexpr int32_t kScreenLines = 480;

// Flush scratch: the sorted order and the records copied into it. Static, so a
// flush allocates nothing.
uint16_t sort_order[G3D_BATCH_RECORDS];
PolygonRecord sort_scratch[G3D_BATCH_RECORDS];

// The half-open interval [lo, hi) every vertex coordinate is clamped into.
struct ContractBox {
  float x_lo, x_hi, y_lo, y_hi;
};

ContractBox contract_box() {
  int32_t left = 0, top = 0, right = INT32_MAX / 2, bottom = kScreenLines - 1;
  if (g3d_current_camera && g3d_current_camera->viewport) {
    const Viewport* vp = g3d_current_camera->viewport;
    left = std::max(vp->left, 0);
    top = std::max(vp->top, 0);
    right = vp->right;
    bottom = std::min(vp->bottom, kScreenLines - 1);
  }
  // The largest float below right + 1 floors to right.
  return {float(left), std::nextafter(float(right) + 1.0f, 0.0f), float(top),
          std::nextafter(float(bottom) + 1.0f, 0.0f)};
}

float clamp_coord(float v, float lo, float hi) {
  if (!(v >= lo)) return lo;  // NaN included
  return v > hi ? hi : v;
}

void sort_by_depth() {
  uint32_t n = g3d_batch.count;
  for (uint32_t i = 0; i < n; ++i) sort_order[i] = uint16_t(i);
  // Ties broken by submission index: a strict order, so the result is stable.
  std::sort(sort_order, sort_order + n, [](uint16_t a, uint16_t b) {
    int c = g3d_batch_compare_depth(&g3d_batch.records[a], &g3d_batch.records[b]);
    return c != 0 ? c < 0 : a < b;
  });
  // Records move but their vertices do not: the pointers into the pools are copied along with
  // them.
  for (uint32_t i = 0; i < n; ++i) sort_scratch[i] = g3d_batch.records[sort_order[i]];
  std::copy(sort_scratch, sort_scratch + n, g3d_batch.records);
}

// Depth mode 0 draws directly and 2 through the depth buffer; other modes draw nothing here. A
// callback record takes its own route in either mode.
void draw_polygon_path() {
  int32_t depth_mode = g3d_settings.depth_mode;
  if (depth_mode != 0 && depth_mode != 2) return;
  for (uint32_t i = 0; i < g3d_batch.count; ++i) {
    PolygonRecord* record = &g3d_batch.records[i];
    if (record->poly_flags & G3D_POLY_CALLBACK)
      g3d_batch_draw_callback(record);
    else if (depth_mode == 0)
      g3d_batch_draw_direct(record);
    else
      g3d_batch_draw_zbuf(record);
  }
}

}  // namespace

int g3d_batch_init() { return 1; }

// Leaves frame_total alone, since one frame may need several flushes.
void g3d_batch_reset() {
  g3d_batch.count = 0;
  g3d_batch.xyz_used = 0;
  g3d_batch.uv_used = 0;
  g3d_batch.intensity_used = 0;
}

void g3d_batch_reset_frame_total() { g3d_batch.frame_total = 0; }

// A full record array is flushed to make room, but a pool running short returns null, which the
// caller must check. Space for the largest polygon is required because the vertex count is not
// known until the commit.
PolygonRecord* g3d_batch_alloc_poly() {
  if (g3d_batch.count >= G3D_BATCH_RECORDS) g3d_batch_flush();
  if (G3D_BATCH_POOL - g3d_batch.xyz_used < G3D_POLY_MAX_VERTICES ||
      G3D_BATCH_POOL - g3d_batch.uv_used < G3D_POLY_MAX_VERTICES ||
      G3D_BATCH_POOL - g3d_batch.intensity_used < G3D_POLY_MAX_VERTICES)
    return nullptr;
  // Nothing is reserved yet: a second call without a commit returns the same record.
  PolygonRecord* record = &g3d_batch.records[g3d_batch.count];
  record->xyz = g3d_batch.xyz_pool + g3d_batch.xyz_used;
  record->uv = g3d_batch.uv_pool + g3d_batch.uv_used;
  record->intensity = g3d_batch.intensity_pool + g3d_batch.intensity_used;
  return record;
}

// Returns 0 when the polygon is not added; its record and pool space then go to the next one.
// pool_mask names the pools whose space the polygon used, and only those advance.
int g3d_batch_commit_poly(uint32_t poly_flags, uint32_t vertex_count, uint8_t pool_mask) {
  if (g3d_batch.count >= G3D_BATCH_RECORDS) return 0;
  PolygonRecord* record = &g3d_batch.records[g3d_batch.count];
  record->poly_flags = poly_flags;
  record->vertex_count = vertex_count;
  record->tag = g3d_settings.poly_tag;
  if (vertex_count == 0 || vertex_count > G3D_POLY_MAX_VERTICES) return 0;

  // Into the rasterisers' contract first, so every submitter is covered; a vertex
  // already inside is unchanged.
  ContractBox box = contract_box();
  float min_x = kBig, min_y = kBig, min_z = kBig;
  float max_x = -kBig, max_y = -kBig, max_z = -kBig;
  uint32_t top = 0, bottom = 0;
  for (uint32_t i = 0; i < vertex_count; ++i) {
    ScreenVertex* v = &record->xyz[i];
    v->x = clamp_coord(v->x, box.x_lo, box.x_hi);
    v->y = clamp_coord(v->y, box.y_lo, box.y_hi);
    if (v->x < min_x) min_x = v->x;
    if (v->x > max_x) max_x = v->x;
    // Strict comparisons keep the first of several equally high or low vertices.
    if (v->y < min_y) min_y = v->y, top = i;
    if (v->y > max_y) max_y = v->y, bottom = i;
    if (v->depth < min_z) min_z = v->depth;
    if (v->depth > max_z) max_z = v->depth;
  }
  // Rounding up makes the box half-open: x from 10.2 to 13 gives 11 and 13, covering columns 11
  // and 12. From 10.2 to 10.9 both sides are 11, and the polygon is dropped below.
  record->box_left = rnd_ceil(min_x);
  record->box_right = rnd_ceil(max_x);
  record->box_top = rnd_ceil(min_y);
  record->box_bottom = rnd_ceil(max_y);
  record->depth_min = min_z;
  record->depth_max = max_z;
  if (uint32_t(record->box_left) >= uint32_t(record->box_right) ||
      uint32_t(record->box_top) >= uint32_t(record->box_bottom))
    return 0;  // covers no pixel

  record->top_vertex = top;
  record->bottom_vertex = bottom;
  if (pool_mask & G3D_POOL_XYZ) g3d_batch.xyz_used += vertex_count;
  if (pool_mask & G3D_POOL_UV) g3d_batch.uv_used += vertex_count;
  if (pool_mask & G3D_POOL_INTENSITY) g3d_batch.intensity_used += vertex_count;
  // Stored per record, so changing the current shade map before the flush does not alter polygons
  // already committed.
  record->color_map = g3d_current_shade_map;
  ++g3d_batch.count;
  return 1;
}

// Puts the greater depth_min first; equal values return 0 and leave the order to the caller.
int g3d_batch_compare_depth(const PolygonRecord* a, const PolygonRecord* b) {
  if (a->depth_min == b->depth_min) return 0;
  return a->depth_min > b->depth_min ? -1 : 1;
}

// Without a camera and viewport the polygons are dropped, yet still counted in the frame total.
// The batch ends up empty on every path, which g3d_batch_alloc_poly relies on for room.
void g3d_batch_flush() {
  if (g3d_batch.count == 0) return;
  // The back ends draw into the current camera's viewport; without one nothing is drawn.
  bool target = g3d_current_camera && g3d_current_camera->viewport;
  if (target && g3d_settings.sort_mode == 2) sort_by_depth();
  if (target && g3d_settings.raster_path == 0) {
    draw_polygon_path();
  } else if (target && g3d_settings.raster_path == 1) {
    const G3dSpanBufferEntries& span = g3d_backend_table.span;
    // Both entries are needed: rendering works on what the clear has prepared, so a half-filled
    // registration draws nothing.
    if (span.clear && span.render) {
      span.clear();
      span.render();
    }
  }
  // Must come before the reset, which sets count to 0.
  g3d_batch.frame_total += g3d_batch.count;
  g3d_batch_reset();
}
