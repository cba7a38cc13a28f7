/*
 * Builds, copies and releases point clouds and attaches them to scene instances. Creation zeroes a
 * block and passes it to the init, which stores the settings and, for a cloud that owns its
 * arrays, allocates positions and frame numbers. A clone takes the same path and then copies the
 * contents. The ownership flag stored at init decides later whether the arrays are freed or just
 * forgotten.
 */
#include <cstring>

#include "g3d/point_cloud.h"
#include "g3d/scene_instance.h"
#include "g3d/services.h"

// The old array pointers are overwritten, not freed, so a cloud that is being reused must go
// through g3d_cloud_free_arrays first.
int32_t g3d_cloud_init(PointCloud* cloud, uint32_t count, float point_size, TextureSet* set,
                       int32_t shading, int32_t owns_arrays) {
  cloud->texture_set = set;
  cloud->point_size = point_size;
  cloud->half_size = point_size * G3D_CLOUD_HALF_SIZE_FACTOR;
  cloud->point_count = count;
  cloud->shading = shading;
  cloud->radius = 0.0f;
  cloud->owns_arrays = owns_arrays;
  cloud->points = nullptr;
  cloud->point_frames = nullptr;
  if (!owns_arrays) return 1;
  // A count of zero still asks for one element, so a null result means failure and not an empty
  // cloud.
  cloud->points = static_cast<Vec3*>(g3d_services->Allocate(sizeof(Vec3) * (count ? count : 1)));
  cloud->point_frames =
      static_cast<int32_t*>(g3d_services->Allocate(sizeof(int32_t) * (count ? count : 1)));
  if (!cloud->points || !cloud->point_frames) return 0;
  for (uint32_t i = 0; i < count; ++i) {
    cloud->points[i] = {0.0f, 0.0f, 0.0f};
    cloud->point_frames[i] = -1;
  }
  return 1;
}

PointCloud* g3d_cloud_create(uint32_t count, float point_size, TextureSet* set, int32_t shading,
                             int32_t owns_arrays) {
  PointCloud* cloud = static_cast<PointCloud*>(g3d_services->Allocate(sizeof(PointCloud)));
  if (!cloud) return nullptr;
  std::memset(cloud, 0, sizeof(*cloud));
  if (!g3d_cloud_init(cloud, count, point_size, set, shading, owns_arrays)) {
    // Init stores the flag and both pointers before it can fail, so this also releases an array
    // that was allocated alone.
    g3d_cloud_free(cloud);
    return nullptr;
  }
  return cloud;
}

PointCloud* g3d_cloud_clone(const PointCloud* source) {
  if (!source) return nullptr;
  // The copy owns its arrays even when the source borrows them; the texture set pointer is shared.
  PointCloud* cloud =
      g3d_cloud_create(source->point_count, source->point_size, source->texture_set, source->shading, 1);
  if (!cloud) return nullptr;
  if (source->points)
    std::memcpy(cloud->points, source->points, sizeof(Vec3) * source->point_count);
  if (source->point_frames)
    std::memcpy(cloud->point_frames, source->point_frames, sizeof(int32_t) * source->point_count);
  return cloud;
}

void g3d_cloud_free_arrays(PointCloud* cloud) {
  if (cloud->owns_arrays) {
    g3d_services->Free(cloud->points);
    g3d_services->Free(cloud->point_frames);
  }
  cloud->points = nullptr;
  cloud->point_frames = nullptr;
}

void g3d_cloud_free(PointCloud* cloud) {
  if (!cloud) return;
  g3d_cloud_free_arrays(cloud);
  g3d_services->Free(cloud);
}

int32_t g3d_inst_bind_cloud(SceneInstance* instance, PointCloud* cloud) {
  instance->type = G3D_INST_CLOUD;
  instance->resource = cloud;
  return 1;
}
