// A recording drawer: callback records whose own set-up installs the flat colour
// variant and then swaps in a drawer that notes every span before drawing it.
#pragma once
#include <vector>

#include "g3d/polygon.h"

#include "raster/spanbuf/spanbuf.h"
#include "raster/spanbuf/variants.h"

struct RecordedSpan {
  int slot, line, x, count;
};

inline std::vector<RecordedSpan> recorded_spans;
inline int recorded_drawer_calls = 0;

inline void recording_drawer(SbufSlot* slot) {
  ++recorded_drawer_calls;
  for (SbufSpan* sp = slot->first_span; sp; sp = sp->next)
    recorded_spans.push_back({int(slot - sbuf.slots), sp->line, sp->x, sp->count});
  sbuf_draw_solid(slot);
}

inline void recording_setup(SbufSlot* slot, TextureFrame* frame, float) {
  sbuf_setup_solid_unlit(slot, frame);
  slot->drawer = recording_drawer;
}

inline void record_spans_of(PolygonRecord* r) {
  r->poly_flags |= G3D_POLY_CALLBACK;
  r->span_setup_fn = recording_setup;
}

inline void forget_recorded_spans() {
  recorded_spans.clear();
  recorded_drawer_calls = 0;
}
