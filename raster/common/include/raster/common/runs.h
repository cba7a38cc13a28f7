// The partition of a perspective span into runs at screen columns that are
// multiples of 16: a first run up to the next multiple of 16, full runs of 16
// pixels, and a last run of 1 to 16 pixels (a span's final block of 16 is a last
// run, never a full run). Every perspective filler of every back end cuts its
// spans this way, so that their divisions fall on the same columns.
#pragma once
#include <cstdint>

struct RunPartition {
  int32_t first;  // 0 when x0 is a multiple of 16
  int32_t full;   // runs of 16
  int32_t last;   // 0 only when the first run holds the whole span
};

inline RunPartition rast_run_partition(int32_t x0, int32_t n) {
  RunPartition p{0, 0, 0};
  int32_t r = x0 & 15;
  if (r != 0) p.first = n < 16 - r ? n : 16 - r;
  int32_t rest = n - p.first;
  if (rest > 0) {
    p.full = rest >> 4;
    p.last = rest & 15;
    if (p.last == 0) {
      p.last = 16;
      --p.full;
    }
  }
  return p;
}
