// Merged vertices and texture coordinates: a position met again within
// kMergeDistance takes the index of the first, so faces that meet share corners.
#pragma once
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "vec3d.h"

namespace worldc {

class VertexPool {
 public:
  static constexpr double kMergeDistance = 1e-5;

  int Add(const Vec3d& p);
  const std::vector<Vec3d>& Positions() const { return positions_; }

 private:
  static uint64_t CellKey(int64_t x, int64_t y, int64_t z);
  std::vector<Vec3d> positions_;
  std::unordered_multimap<uint64_t, int> cells_;
};

// Texture coordinates, shared when equal as stored (floats).
class TexcoordPool {
 public:
  int Add(double u, double v);
  const std::vector<float>& Values() const { return values_; }  // u, v per entry
  int Count() const { return int(values_.size() / 2); }

 private:
  std::vector<float> values_;
  std::unordered_map<uint64_t, int> index_;
};

}  // namespace worldc
