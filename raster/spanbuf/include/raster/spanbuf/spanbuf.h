// The span buffer: draws a whole polygon batch by walking the screen line by line
// over an x-sorted list of every polygon edge, deciding between every two edge
// crossings which polygon is nearest, and buffering each visible run as a span of
// its polygon. Every pixel is written at most once per flush; the polygons' drawers
// also write the inverse depth of every pixel they draw, for the depth-tested
// polygons drawn later in the frame. Visibility holds within one flush only: a
// later flush draws over an earlier one whatever their depths.
//
// All state lives in one context record; main thread only, nothing re-entrant.
#pragma once
#include <cstdint>

#include "raster/spanbuf/records.h"

constexpr uint32_t kSbufSlots = 512;
// One flush may need 512 polygons x 32 edges, so the edge pool can never overrun.
constexpr uint32_t kSbufEdges = kSbufSlots * kSbufMaxVertices;
constexpr uint32_t kSbufSpans = 2048;
constexpr int32_t kSbufLines = 480;  // screen lines 0 .. 479
constexpr uint32_t kSbufNoLine = 0x7FFFFFFF;

struct SbufContext {
  SbufSlot slots[kSbufSlots];
  SbufEdge edges[kSbufEdges];
  SbufSpan spans[kSbufSpans];
  SbufEdge* start_list[kSbufLines];  // edges first covering the line, sorted by x
  SbufEdge* end_list[kSbufLines];    // edges last covering the line, newest first
  uint32_t first_used_line;          // kSbufNoLine when no edge was built
  uint32_t last_used_line;
  uint32_t current_line;
  uint32_t edge_count;
  uint32_t slot_count;
  uint32_t span_count;
  uint32_t stats;       // polygons given a slot since the frame counters were reset
  SbufEdge head;        // x = -1.0: ends every backward search
  SbufEdge tail;        // x = 0x7FFFFFFF: ends every forward search
  SbufSpanState span_state;
  SbufFillFn span_fn;   // the member the current plain drawer chose
};

extern SbufContext sbuf;

// Entry points of the 3D library (registered by sbuf_register).
int sbuf_init_line_range();
void sbuf_reset_stats();
void sbuf_clear();
// Draws every record of g3d_batch into the current camera's viewport.
void sbuf_render();

// Registers the span buffer's entry points with the 3D library.
void sbuf_register();

// The steps of a flush.
void sbuf_build_edges();
// 0 when no slot was claimed (all taken, or the limited draw mode is 0).
int sbuf_add_polygon(PolygonRecord* record);
void sbuf_scan_line();
void sbuf_flush_spans();

// Zeroes the whole context and empties every list (tests).
void sbuf_reset();
