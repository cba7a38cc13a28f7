// The polygon batch: submitters ask for a record, write its vertices into the pools,
// fill its modes and levels and commit it; a flush hands the queue to the back end
// the render settings choose. Main thread only; drivers must not submit.
#pragma once
#include <cstdint>

#include "g3d/polygon.h"

// Empties the queue and the pools without drawing.
void g3d_batch_reset();

// The record the next commit queues, its pool runs pointing at the first free entry
// of each pool, or null when a pool has fewer than 32 free entries. Flushes first
// when 512 records are queued. Nothing is booked until the commit.
PolygonRecord* g3d_batch_alloc_poly();

// Queues the record last handed out: 1 queued, 0 dropped (no vertices, more than 32,
// or a screen box that covers no pixel). The vertices are first clamped into the
// current viewport's rectangle (see backends.h); the current shade map and polygon
// tag are stamped in. pool_mask (G3D_POOL_*) names the pools the polygon wrote.
int g3d_batch_commit_poly(uint32_t poly_flags, uint32_t vertex_count, uint8_t pool_mask);

// Draws the queue through the configured back end, adds its count to frame_total
// and empties the batch.
void g3d_batch_flush();
