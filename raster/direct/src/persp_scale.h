// How the perspective fillers split the factor 65536 between the divide numerator
// N (q = N / (1/z), u = u/z * q) and the coordinate scale S (trunc(u * S) is the
// 16.16 coordinate). Both are powers of two, so every split gives the same bits;
// N = 1 keeps q the plain depth.
#pragma once

constexpr float kPerspNumerator = 1.0f;        // N
constexpr float kPerspScale = 65536.0f;        // S
constexpr float kPerspFullRunScale = kPerspScale / 16.0f;  // R(16) = S / 16
