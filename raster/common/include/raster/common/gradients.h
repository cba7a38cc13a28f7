// Screen gradients of a polygon's attributes, taken from three reference vertices
// P, Q and R. Everything is computed in double from the vertices' floats.
#pragma once
#include <cmath>

#include "platform/rounding.h"

// The reference x between P and Q is (x(P) + x(Q)) * kRastRefFactor: their midpoint.
constexpr double kRastRefFactor = 0.5;

struct RastRefTriangle {
  int p, q, r;
  double dx_p, dy_p, dx_q, dy_q;  // P - R and Q - R
  double det;                     // dx_q * dy_p - dx_p * dy_q; 0 for a degenerate triangle
};

struct RastGradient {
  double d_dx, d_dy;
};

inline int rast_ring_next(int i, int step, int count) {
  i += step;
  if (i < 0) return count - 1;
  if (i >= count) return 0;
  return i;
}

// A triangle uses its vertices 0, 1, 2. Any other polygon takes P = top, Q = bottom
// and R on one chain from P to Q: the vertex farthest in x from the reference x,
// the first visited among equals, never one at distance 0. When the searched
// chain offers no such vertex R falls back to R0 (the vertex after P in the +1
// direction) or, where P and Q are adjacent, to the first vertex of the chain.
// V is any vertex record with float fields x and y.
template <class V>
RastRefTriangle rast_reference_triangle(const V* v, int count, int top, int bottom) {
  RastRefTriangle t{};
  if (count == 3) {
    t.p = 0, t.q = 1, t.r = 2;
  } else {
    int p = top, q = bottom;
    int step;
    int r;
    int after_plus = rast_ring_next(p, 1, count);
    int after_minus = rast_ring_next(p, -1, count);
    if (after_plus == q) {
      step = -1;
      r = after_minus;
    } else if (after_minus == q) {
      step = 1;
      r = after_plus;
    } else {
      int r0 = after_plus;
      r = r0;
      double x_r0 = v[r0].x, x_p = v[p].x, x_q = v[q].x;
      bool near_both = std::abs(rnd_trunc(x_r0 - x_q)) <= 1 && std::abs(rnd_trunc(x_r0 - x_p)) <= 1;
      if (near_both) {
        step = -1;
      } else {
        double off = v[r0].y - (v[p].y + (x_r0 - x_p) * (double(v[q].y) - v[p].y) / (x_q - x_p));
        step = std::abs(off) < 1.0 ? -1 : 1;  // NaN (P at Q) searches the +1 chain
      }
    }
    double m = (double(v[p].x) + v[q].x) * kRastRefFactor;
    double best = 0.0;
    for (int i = rast_ring_next(p, step, count); i != q && i != p; i = rast_ring_next(i, step, count)) {
      double d = std::abs(v[i].x - m);
      if (d > best) {
        best = d;
        r = i;
      }
    }
    t.p = p, t.q = q, t.r = r;
  }
  t.dx_p = double(v[t.p].x) - v[t.r].x;
  t.dy_p = double(v[t.p].y) - v[t.r].y;
  t.dx_q = double(v[t.q].x) - v[t.r].x;
  t.dy_q = double(v[t.q].y) - v[t.r].y;
  t.det = t.dx_q * t.dy_p - t.dx_p * t.dy_q;
  return t;
}

// Gradients of an attribute with values a_p, a_q, a_r at P, Q, R. A triangle of
// zero area gives zero gradients (never a NaN or an infinity).
inline RastGradient rast_gradient(const RastRefTriangle& t, double a_p, double a_q, double a_r) {
  if (t.det == 0.0) return {0.0, 0.0};
  double da_p = a_p - a_r, da_q = a_q - a_r;
  return {(da_q * t.dy_p - da_p * t.dy_q) / t.det, (da_p * t.dx_q - da_q * t.dx_p) / t.det};
}

struct RastPerspGradients {
  RastGradient inv_z, u_z, v_z;
};

// The perspective planes of a textured polygon: 1/z, u/z and v/z at each of its
// `count` vertices, stored in inv_z, u_z and v_z, and their gradients. V is a vertex
// record with a float depth, T one with float u and v.
template <class V, class T>
RastPerspGradients rast_persp_gradients(const RastRefTriangle& t, const V* xyz, const T* uv, int count,
                                        float* inv_z, float* u_z, float* v_z) {
  for (int i = 0; i < count; ++i) {
    float iz = static_cast<float>(1.0 / double(xyz[i].depth));
    inv_z[i] = iz;
    u_z[i] = static_cast<float>(double(uv[i].u) * iz);
    v_z[i] = static_cast<float>(double(uv[i].v) * iz);
  }
  return {rast_gradient(t, inv_z[t.p], inv_z[t.q], inv_z[t.r]), rast_gradient(t, u_z[t.p], u_z[t.q], u_z[t.r]),
          rast_gradient(t, v_z[t.p], v_z[t.q], v_z[t.r])};
}
