// Point clouds: up to 256 points drawn as one camera-facing solid square each,
// coloured by a frame of the cloud's texture set. Read from point-cloud files
// (docs/formats/point-cloud.md).
#pragma once
#include <cstdint>

#include "g3d/vec3.h"

struct SceneInstance;
struct TextureSet;

constexpr uint32_t G3D_CLOUD_MAX_POINTS = 256;
// half_size = point_size * this.
constexpr float G3D_CLOUD_HALF_SIZE_FACTOR = 0.5f;

struct PointCloud {
  char name[32];         // the file's base name; set only by the loader
  int32_t shading;       // the cloud's shading cap
  uint32_t point_count;  // at most 256
  Vec3* points;          // the cloud's own space
  int32_t* point_frames; // per point: a frame of texture_set, -1 its current frame
  float point_size;
  float half_size;
  TextureSet* texture_set;  // belongs to whoever loaded it
  float radius;
  int32_t owns_arrays;   // nonzero: points and point_frames are the cloud's
  float extra[3];        // stored as read
};

// The words of the point-cloud file, defined once for the loader and cloudgen.
struct CloudFileWords {
  const char* header;  // first line
  const char* bounds;  // the line before the radius
};
inline constexpr CloudFileWords g3d_cloud_words = {"pointcloud", "bounds"};

PointCloud* g3d_cloud_create(uint32_t count, float point_size, TextureSet* set, int32_t shading,
                             int32_t owns_arrays);
// With owns_arrays allocates zeroed points and frames of -1 (0 when either
// allocation fails); without it both arrays are null for the caller to supply.
int32_t g3d_cloud_init(PointCloud* cloud, uint32_t count, float point_size, TextureSet* set,
                       int32_t shading, int32_t owns_arrays);
// Own copies of points and frames; radius 0 and no name. Null on failure.
PointCloud* g3d_cloud_clone(const PointCloud* cloud);
void g3d_cloud_free(PointCloud* cloud);
void g3d_cloud_free_arrays(PointCloud* cloud);
// 1 loaded, 0 failed with a diagnostic naming the file and line. The record keeps
// what was built (its texture set included) for the caller to free.
int32_t g3d_cloud_load(const char* file_name, PointCloud* cloud);

// Type 5. Returns 1.
int32_t g3d_inst_bind_cloud(SceneInstance* instance, PointCloud* cloud);
