// The quotient the game screen's gauges and results show.
#pragma once
#include <cmath>

// a / b, 0 when b is 0 or the quotient is not finite.
inline float SafeRatio(float a, float b) {
  if (b == 0.0f) return 0.0f;
  const float r = a / b;
  return std::isfinite(r) ? r : 0.0f;
}
