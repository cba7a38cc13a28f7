#include "raster/common/recip.h"

#include "platform/rounding.h"

float rast_recip_float[kRastRecipSize];
int32_t rast_recip_fixed[kRastRecipSize];

void rast_init_reciprocals() {
  rast_recip_float[0] = 3.4e38f;
  rast_recip_fixed[0] = 0x7FFFFFFF;
  for (int i = 1; i < kRastRecipSize; ++i) {
    // A single-precision division is the exact quotient rounded once to float.
    rast_recip_float[i] = 1.0f / static_cast<float>(i);
    rast_recip_fixed[i] = rnd_trunc(65536.0 / i);
  }
}
