// Mutated point-cloud files load or fail with what they built left in the record,
// never a read or write out of bounds. Every texture-set name gives one set of
// four frames, so the points are reached.
#include <cstdint>

#include "g3d/point_cloud.h"
#include "g3d/texture_set.h"
#include "memory_file.h"

namespace {

TextureFrame frames[4];
TextureSet set;

TextureSet* any_set(const char*, int32_t, int32_t) { return &set; }

}  // namespace

float fuzz_sink;  // keeps the reads of what was loaded

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz_use_memory_file(data, size);
  set.frame_count = 4;
  for (int i = 0; i < 4; ++i) set.frames[i] = &frames[i];
  g3d_texset_set_load_hook(any_set);
  PointCloud cloud{};
  if (g3d_cloud_load("fuzz.pcl", &cloud)) {
    float sum = cloud.radius;
    for (uint32_t i = 0; i < cloud.point_count; ++i) sum += cloud.points[i].x + float(cloud.point_frames[i]);
    fuzz_sink = sum;
  }
  g3d_cloud_free_arrays(&cloud);
  return 0;
}
