/*
 * Hands out indices for positions and texture coordinates, so that repeated entries share one.
 * Positions are hashed by grid cell and compared by distance; texture coordinates are looked up by
 * the exact bits of their two floats.
 */
#include "vertex_pool.h"

#include <cmath>
#include <cstring>

namespace worldc {

namespace {
// Cells twice the merge distance wide: a match lies in the point's cell or a neighbour.
constexpr double kCell = 2 * VertexPool::kMergeDistance;

int64_t CellOf(double v) { return int64_t(std::floor(v / kCell)); }
}  // namespace

// Two cells may hash to the same key, so Add measures the distance to every entry it finds.
uint64_t VertexPool::CellKey(int64_t x, int64_t y, int64_t z) {
  uint64_t h = 1469598103934665603ull;
  for (int64_t v : {x, y, z}) h = (h ^ uint64_t(v)) * 1099511628211ull;
  return h;
}

int VertexPool::Add(const Vec3d& p) {
  int64_t cx = CellOf(p.x), cy = CellOf(p.y), cz = CellOf(p.z);
  // The lowest matching index wins, whatever order the hash map yields. The stored position stays
  // that of the first point; later matches do not move it.
  int best = -1;
  for (int64_t dx = -1; dx <= 1; ++dx)
    for (int64_t dy = -1; dy <= 1; ++dy)
      for (int64_t dz = -1; dz <= 1; ++dz) {
        auto range = cells_.equal_range(CellKey(cx + dx, cy + dy, cz + dz));
        for (auto it = range.first; it != range.second; ++it)
          if (Length(positions_[size_t(it->second)] - p) <= kMergeDistance && (best < 0 || it->second < best))
            best = it->second;
      }
  if (best >= 0) return best;
  positions_.push_back(p);
  int index = int(positions_.size()) - 1;
  cells_.emplace(CellKey(cx, cy, cz), index);
  return index;
}

int TexcoordPool::Add(double u, double v) {
  float pair[2] = {float(u), float(v)};
  if (pair[0] == 0) pair[0] = 0;  // one zero, not two
  if (pair[1] == 0) pair[1] = 0;
  uint64_t key;
  std::memcpy(&key, pair, sizeof key);
  auto found = index_.find(key);
  if (found != index_.end()) return found->second;
  int index = Count();
  values_.push_back(pair[0]);
  values_.push_back(pair[1]);
  index_.emplace(key, index);
  return index;
}

}  // namespace worldc
