// Edge lists and the frame flow: slots and edges for the whole batch, the start
// and end lists of every line, and the active list walked down the screen.
#include "g3d/camera.h"
#include "g3d/polygon.h"
#include "raster/spanbuf/spanbuf.h"

SbufContext sbuf;

namespace {

void reset_sentinels() {
  sbuf.head.x = static_cast<int32_t>(0xFFFF0000u);
  sbuf.head.prev = nullptr;
  sbuf.head.next = &sbuf.tail;
  sbuf.tail.x = 0x7FFFFFFF;
  sbuf.tail.prev = &sbuf.head;
  sbuf.tail.next = nullptr;
}

// Start list of the edge's first line: sorted by x, the newest first among equals.
void insert_start(SbufEdge* e) {
  SbufEdge** link = &sbuf.start_list[e->first_line];
  if (*link && e->x > (*link)->x) {
    SbufEdge* p = *link;
    while (p->next && p->next->x < e->x) p = p->next;
    link = &p->next;
  }
  e->next = *link;
  *link = e;
}

void link_before(SbufEdge* e, SbufEdge* at) {
  e->prev = at->prev;
  e->next = at;
  at->prev->next = e;
  at->prev = e;
}

void unlink(SbufEdge* e) {
  e->prev->next = e->next;
  e->next->prev = e->prev;
}

// One pass over the sorted start list: each edge goes before the first active edge
// whose x is not smaller.
void merge_start(uint32_t line) {
  SbufEdge* at = sbuf.head.next;
  for (SbufEdge* e = sbuf.start_list[line]; e;) {
    SbufEdge* following = e->next;
    while (e->x > at->x) at = at->next;
    link_before(e, at);
    if (e->side) e->slot->left_edge = e;
    else e->slot->right_edge = e;
    e = following;
  }
}

void drop_end(uint32_t line) {
  for (SbufEdge* e = sbuf.end_list[line]; e; e = e->next_ending) unlink(e);
}

// Steps every active edge once and restores the x order by moving back each edge
// that passed its predecessor; equal x keep their order.
void step_active() {
  for (SbufEdge* e = sbuf.head.next; e != &sbuf.tail;) {
    SbufEdge* following = e->next;
    e->stepper(e);
    if (e->x < e->prev->x) {
      SbufEdge* p = e->prev->prev;
      unlink(e);
      while (p != &sbuf.head && e->x < p->x) p = p->prev;
      link_before(e, p->next);
    }
    e = following;
  }
}

}  // namespace

int sbuf_init_line_range() {
  sbuf.first_used_line = 0;
  sbuf.last_used_line = kSbufLines - 1;
  return 1;
}

void sbuf_reset_stats() { sbuf.stats = 0; }

void sbuf_reset() {
  sbuf = SbufContext{};
  sbuf.first_used_line = kSbufNoLine;
  reset_sentinels();
}

void sbuf_clear() {
  if (sbuf.first_used_line <= sbuf.last_used_line) {
    // Lists are only ever filled within 0 .. 479.
    uint32_t last = sbuf.last_used_line < uint32_t(kSbufLines) ? sbuf.last_used_line : kSbufLines - 1;
    for (uint32_t line = sbuf.first_used_line; line <= last; ++line) {
      sbuf.start_list[line] = nullptr;
      sbuf.end_list[line] = nullptr;
    }
  }
  reset_sentinels();
  sbuf.first_used_line = kSbufNoLine;
  sbuf.last_used_line = 0;
  sbuf.edge_count = 0;
  sbuf.slot_count = 0;
  sbuf.span_count = 0;
}

void sbuf_build_edges() {
  for (uint32_t i = 0; i < g3d_batch.count && i < G3D_BATCH_RECORDS; ++i)
    sbuf_add_polygon(&g3d_batch.records[i]);
  for (uint32_t s = 0; s < sbuf.slot_count; ++s) {
    SbufSlot* slot = &sbuf.slots[s];
    if (slot->kind == kSbufNone) continue;
    const PolygonRecord* poly = slot->polygon;
    const int n = static_cast<int>(poly->vertex_count);
    for (int i = 0; i < n; ++i) {
      int j = i + 1 == n ? 0 : i + 1;
      SbufEdge* e = &sbuf.edges[sbuf.edge_count];
      int built = poly->reversed ? slot->edge_setup(e, slot, j, i) : slot->edge_setup(e, slot, i, j);
      if (!built) continue;
      e->slot = slot;
      insert_start(e);
      uint32_t first = static_cast<uint32_t>(e->first_line);
      uint32_t last = first + static_cast<uint32_t>(e->line_count) - 1;
      e->next_ending = sbuf.end_list[last];
      sbuf.end_list[last] = e;
      if (first < sbuf.first_used_line) sbuf.first_used_line = first;
      if (last > sbuf.last_used_line) sbuf.last_used_line = last;
      ++sbuf.edge_count;
    }
  }
}

void sbuf_render() {
  const Camera* cam = g3d_current_camera;
  if (!cam || !cam->viewport || !cam->viewport->surface) return;
  const Viewport* vp = cam->viewport;
  sbuf_build_edges();
  uint32_t top = static_cast<uint32_t>(vp->top);
  uint32_t bottom = static_cast<uint32_t>(vp->bottom);
  sbuf.current_line = sbuf.first_used_line;
  for (; sbuf.current_line < top && sbuf.current_line <= sbuf.last_used_line; ++sbuf.current_line) {
    merge_start(sbuf.current_line);
    drop_end(sbuf.current_line);
    step_active();
  }
  // The lists stay filled down to the last used line, for sbuf_clear to empty.
  uint32_t last = sbuf.last_used_line > bottom ? bottom : sbuf.last_used_line;
  for (; sbuf.current_line <= last; ++sbuf.current_line) {
    merge_start(sbuf.current_line);
    sbuf_scan_line();
    drop_end(sbuf.current_line);
    step_active();
  }
  sbuf_flush_spans();
}

void sbuf_flush_spans() {
  for (uint32_t s = 0; s < sbuf.slot_count; ++s) {
    SbufSlot* slot = &sbuf.slots[s];
    if (!slot->first_span) continue;
    slot->drawer(slot);
    slot->first_span = nullptr;
    slot->last_span = nullptr;
  }
  sbuf.span_count = 0;
}
