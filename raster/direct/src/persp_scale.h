// How the perspective fillers split the factor 65536 between the divide numerator
// N (q = N / (1/z), u = u/z * q) and the coordinate scale S (trunc(u * S) is the
// 16.16 coordinate). Both are powers of two, so every split gives the same bits;
// N = 1 keeps q the plain depth.
#pragma once

constexpr float kPerspNumerator = 1.0f;        // N
constexpr float kPerspScale = 65536.0f;        // S
constexpr float kPerspFullRunScale = kPerspScale / 16.0f;  // R(16) = S / 16

// A run of n pixels, 0 to 16, in the lanes the fillers use: n in every lane, and
// the scales of the run set-up (S, S, R(n), R(n)) with R(n) = rast_recip_float[n] x S
// (0 for n = 0). The table's 1/n is the single-precision 1/n, so it is formed here.
struct PerspRunConsts {
  alignas(16) float n[4];
  alignas(16) float scale[4];
};

constexpr PerspRunConsts persp_run_consts(int n) {
  const float r = n == 0 ? 0.0f : static_cast<float>(1.0 / n) * kPerspScale;
  const float f = static_cast<float>(n);
  return {{f, f, f, f}, {kPerspScale, kPerspScale, r, r}};
}

constexpr PerspRunConsts kPerspRuns[17] = {
    persp_run_consts(0),  persp_run_consts(1),  persp_run_consts(2),  persp_run_consts(3),
    persp_run_consts(4),  persp_run_consts(5),  persp_run_consts(6),  persp_run_consts(7),
    persp_run_consts(8),  persp_run_consts(9),  persp_run_consts(10), persp_run_consts(11),
    persp_run_consts(12), persp_run_consts(13), persp_run_consts(14), persp_run_consts(15),
    persp_run_consts(16)};
