// Point-cloud definitions: read from their files into the array of the world
// that asks (64 entries on first use) and found again through one name hash
// shared by both worlds; freeing a world's definitions takes them out of the
// hash first. A definition's texture set stays with the texture-set registry.
#include <cstring>

#include "engine/clouds.h"
#include "engine/entries.h"
#include "engine/world.h"
#include "g3d/point_cloud.h"
#include "platform/name_hash.h"
#include "platform/runtime.h"
#include "src/clouds/cloud_private.h"
#include "src/defs/defs_common.h"
#include "src/tuning.h"

namespace {

NameHash* cloud_hash = nullptr;

}  // namespace

// Only the loader names a cloud: copies and scattered clouds have no name.
bool cloud_is_definition(const PointCloud* cloud) { return cloud->name[0] != '\0'; }

int cloud_init() {
  if (!cloud_hash) cloud_hash = hash_create(kCloudHashBuckets);
  if (!cloud_hash) {
    SYS_REPORT("point clouds: no memory for the name table");
    return 0;
  }
  cloud_install_entries();
  eng_entries.free_clouds = cloud_free_all;
  return 1;
}

void cloud_shutdown() {
  hash_destroy(cloud_hash);
  cloud_hash = nullptr;
}

int cloud_def_alloc(World* world, int32_t count) {
  if (!world || count <= 0) return 0;
  world->clouds = static_cast<PointCloud*>(world_calloc(size_t(count), sizeof(PointCloud)));
  if (!world->clouds) return 0;
  world->cloud_capacity = count;
  world->cloud_count = 0;
  return 1;
}

PointCloud* cloud_def_get(const char* name) {
  if (!cloud_hash || !name) return nullptr;
  World* world = world_loading ? world_loading : world_current;
  if (!world) return nullptr;
  if (!world->clouds && !cloud_def_alloc(world, CLOUD_DEFS_PER_WORLD)) return nullptr;
  char key[32];
  defs_key(key, name);
  if (defs_is_none(key)) return nullptr;
  if (auto* found = static_cast<PointCloud*>(hash_find(cloud_hash, key))) return found;
  if (world->cloud_count >= world->cloud_capacity) return nullptr;
  char file[128];
  defs_file_name(file, name);
  PointCloud* slot = &world->clouds[world->cloud_count];
  if (!g3d_cloud_load(file, slot)) {
    g3d_cloud_free_arrays(slot);
    std::memset(slot, 0, sizeof(*slot));
    return nullptr;
  }
  std::memcpy(slot->name, key, sizeof(key));
  if (!hash_insert(cloud_hash, slot->name, slot)) {
    g3d_cloud_free_arrays(slot);
    std::memset(slot, 0, sizeof(*slot));
    return nullptr;
  }
  ++world->cloud_count;
  return slot;
}

void cloud_free_all(World* world) {
  if (!world) return;
  for (int32_t i = 0; i < world->cloud_count; ++i) {
    PointCloud* cloud = &world->clouds[i];
    if (cloud_hash && hash_find(cloud_hash, cloud->name) == cloud) hash_remove(cloud_hash, cloud->name);
    g3d_cloud_free_arrays(cloud);
  }
  world_release(world->clouds);
  world->clouds = nullptr;
  world->cloud_count = world->cloud_capacity = 0;
}
