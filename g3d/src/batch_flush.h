// What the batch's flush uses.
#pragma once

struct PolygonRecord;

// Sort order of sort mode 2: -1 when a is farther (larger depth_min), +1 when
// nearer, 0 when equal. The flush sorts stably, so equal depths keep their order.
int g3d_batch_compare_depth(const PolygonRecord* a, const PolygonRecord* b);
// Draws a callback record through its own draw function: 0 when the limited draw
// mode is 0, else 1.
int g3d_batch_draw_callback(PolygonRecord* record);
