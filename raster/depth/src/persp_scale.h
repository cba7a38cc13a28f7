// How the perspective spans split the factor 65536 between the divide numerator N
// (q = N / (1/z), u = u/z * q) and the coordinate scale S (u * S is the 16.16
// level-0 coordinate). N = 1 keeps q the plain depth, the same numerator with which
// every vertex's 1/z is formed, so the depth words of all writers agree.
#pragma once

constexpr double kDepthPerspNumerator = 1.0;                       // N
constexpr double kDepthPerspScale = 65536.0;                       // S
constexpr double kDepthPerspFullRunScale = kDepthPerspScale / 16;  // S * (1/16)
