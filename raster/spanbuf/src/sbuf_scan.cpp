// Scan-line visibility: the active edges of one line walked left to right with a
// stack of the polygons covering the current x, nearest on top; a span is cut for
// the top polygon whenever another one takes its place or it ends.
#include <emmintrin.h>

#include <cstddef>

#include "g3d/polygon.h"
#include "raster/common/fixed.h"
#include "raster/common/recip.h"
#include "raster/common/shading.h"
#include "raster/spanbuf/spanbuf.h"

static_assert(offsetof(SbufEdge, v_z) == offsetof(SbufEdge, u_z) + 8);
static_assert(offsetof(SbufSlot, d_v_z_dx) == offsetof(SbufSlot, d_u_z_dx) + 8);
static_assert(offsetof(SbufSpan, b) == offsetof(SbufSpan, a) + 4);

namespace {

inline int32_t px(int32_t x) { return x >> 16; }

// A slot's width on the line in pixels, as a reciprocal-table index. Edges that
// came in the wrong order (a non-convex ring) give 0, the table's 1/0 entry,
// rather than an index outside the tables.
inline int32_t line_width(const SbufSlot* s) {
  if (!s->left_edge || !s->right_edge) return 0;
  int32_t w = px(fx_ceil_pixel(s->right_edge->x)) - px(fx_ceil_pixel(s->left_edge->x));
  return (w < 0 || w >= kRastRecipSize) ? 0 : w;
}

// Inverse depth of slot t at the 16.16 x of an edge, from its left edge.
inline float inv_z_at(const SbufSlot* t, int32_t x) {
  double dx = static_cast<double>(fx_sub(x, t->left_edge->x)) / 65536.0;
  return static_cast<float>(t->left_edge->inv_z + dx * t->d_inv_z_dx);
}

// Whether slot s entering at edge e is nearer than slot t. Within one sector (equal
// low halves of the tags) the larger high half wins outright: the objects drawn in
// a sector cover its faces.
bool nearer(const SbufSlot* s, const SbufEdge* e, const SbufSlot* t) {
  uint32_t ts = static_cast<uint32_t>(s->polygon->tag);
  uint32_t tt = static_cast<uint32_t>(t->polygon->tag);
  if ((ts & 0xFFFF) == (tt & 0xFFFF) && (ts >> 16) != (tt >> 16)) return (ts >> 16) > (tt >> 16);
  float zt = inv_z_at(t, e->x);
  if (e->inv_z != zt) return e->inv_z > zt;
  return s->d_inv_z_dx > t->d_inv_z_dx;
}

[[gnu::always_inline]] inline void make_span(SbufSlot* s, int32_t n) {
  const SbufEdge* L = s->left_edge;
  const SbufEdge* R = s->right_edge;
  if (!L || !R) return;  // a ring that is not closed on this line
  if (sbuf.span_count == kSbufSpans) sbuf_flush_spans();
  SbufSpan* sp = &sbuf.spans[sbuf.span_count++];
  sp->x = px(s->run_start);
  sp->count = n;
  sp->line = static_cast<int32_t>(sbuf.current_line);
  sp->next = nullptr;
  const int32_t dx = fx_sub(s->run_start, L->x);
  const double dxp = static_cast<double>(dx) / 65536.0;
  sp->inv_z = static_cast<float>(L->inv_z + s->d_inv_z_dx * dxp);
  // The affine and Gouraud steps come from the line's width.
  auto recip = [s] { return rast_recip_fixed[line_width(s)]; };
  if (s->kind == kSbufPersp) {
    // a = L.u/z + d(u/z)/dx dxp and b likewise for v/z, in the two lanes: each one
    // the scalar double operation. The edge's and the slot's u/z and v/z lie two
    // floats apart.
    const __m128 edge = _mm_loadu_ps(&L->u_z), slope = _mm_loadu_ps(&s->d_u_z_dx);
    const __m128d at = _mm_cvtps_pd(_mm_shuffle_ps(edge, edge, _MM_SHUFFLE(2, 0, 2, 0)));
    const __m128d d = _mm_cvtps_pd(_mm_shuffle_ps(slope, slope, _MM_SHUFFLE(2, 0, 2, 0)));
    const __m128 ab = _mm_cvtpd_ps(_mm_add_pd(at, _mm_mul_pd(d, _mm_set1_pd(dxp))));
    _mm_storel_pi(reinterpret_cast<__m64*>(&sp->a), ab);
  } else if (s->kind == kSbufAffine) {
    const int32_t r = recip();
    int32_t du = fx_mul(fx_sub(R->u, L->u), r);
    int32_t dv = fx_mul(fx_sub(R->v, L->v), r);
    sp->a = static_cast<uint32_t>(fx_add(L->u, fx_mul(dx, du)) >> s->mip_level);
    sp->b = static_cast<uint32_t>(du >> s->mip_level);
    sp->c = fx_add(L->v, fx_mul(dx, dv)) >> s->mip_level;
    sp->d = dv >> s->mip_level;
  } else {
    sp->a = s->colour;
  }
  if (s->gouraud) {
    int32_t di = rast_clamp_slope(fx_mul(fx_sub(R->intensity, L->intensity), recip()));
    sp->intensity_step = di;
    sp->intensity = fx_add(L->intensity, fx_mul(dx, di));
  }
  if (s->last_span) s->last_span->next = sp;
  else s->first_span = sp;
  s->last_span = sp;
}

// Cuts the top's run up to the pixel-aligned x, when it holds a pixel.
inline void cut(SbufSlot* top, int32_t x) {
  int32_t n = px(fx_sub(x, top->run_start));
  if (n > 0) make_span(top, n);
}

}  // namespace

void sbuf_scan_line() {
  if (sbuf.edge_count == 0 || sbuf.head.next == &sbuf.tail) return;
  SbufSlot* top = nullptr;
  for (SbufEdge* e = sbuf.head.next; e != &sbuf.tail; e = e->next) {
    SbufSlot* s = e->slot;
    if (e->side) {
      if (++s->inside != 1) continue;
      if (s->kind != kSbufPersp) {
        // The line's own gradient serves the nearness tests and the span starts;
        // the depth step stays the plane's, set once per polygon. A line narrower
        // than a pixel keeps the gradient it had (the plane's on the first line):
        // the 1/0 entry would make the slot nearer or farther than anything, and a
        // polygon entering within that pixel would be stacked out of depth order.
        int32_t w = line_width(s);
        if (w > 0) s->d_inv_z_dx = (s->right_edge->inv_z - s->left_edge->inv_z) * rast_recip_float[w];
      }
      const int32_t X = fx_ceil_pixel(e->x);
      if (!top) {
        top = s;
        s->above = s->below = nullptr;
        s->run_start = X;
      } else if (nearer(s, e, top)) {
        cut(top, X);
        s->below = top;
        s->above = nullptr;
        top->above = s;
        top = s;
        s->run_start = X;
      } else {
        // Below the top: just above the first slot it is nearer than, or at the bottom.
        SbufSlot* t = top;
        while (t->below && !nearer(s, e, t->below)) t = t->below;
        s->above = t;
        s->below = t->below;
        if (t->below) t->below->above = s;
        t->below = s;
      }
    } else {
      if (--s->inside != 0) continue;
      if (s != top) {
        if (s->above) s->above->below = s->below;
        if (s->below) s->below->above = s->above;
        continue;
      }
      const int32_t X = fx_ceil_pixel(e->x);
      cut(s, X);
      top = s->below;
      if (top) {
        top->above = nullptr;
        top->run_start = X;
      }
    }
  }
}
