/*
 * Times a matrix product, a conversion from Euler angles and a 512-point transform on fixed
 * inputs, so that runs can be compared with one another.
 */
#include <benchmark/benchmark.h>

#include <vector>

#include "g3d/matrix.h"

namespace {

Matrix34 Placement(float turn) {
  Matrix34 m;
  const Vec3 angles = {12.5f, turn, -33.0f}, pos = {10, -20, 3};
  g3d_matrix_from_euler_pos(&m, &angles, &pos);
  return m;
}

void BM_MatrixMultiply(benchmark::State& state) {
  Matrix34 a = Placement(40), b = Placement(-70), out;
  for (auto _ : state) {
    // With the address handed over, the compiler must assume the matrix may have changed, so it
    // cannot compute the product once and reuse it.
    benchmark::DoNotOptimize(&a);
    g3d_matrix_multiply(&out, &a, &b);
    benchmark::DoNotOptimize(&out);
  }
}
BENCHMARK(BM_MatrixMultiply);

void BM_MatrixFromEuler(benchmark::State& state) {
  Matrix34 m;
  Vec3 angles = {12.5f, 40, -33};
  for (auto _ : state) {
    benchmark::DoNotOptimize(&angles);
    g3d_matrix_from_euler(&m, &angles);
    benchmark::DoNotOptimize(&m);
  }
}
BENCHMARK(BM_MatrixFromEuler);

void BM_TransformPoints(benchmark::State& state) {
  const uint32_t count = static_cast<uint32_t>(state.range(0));
  std::vector<Vec3> src(count), dst(count);
  for (uint32_t i = 0; i < count; ++i) src[i] = {i * 0.5f, i * -0.25f, i * 0.125f};
  Matrix34 m = Placement(40);
  for (auto _ : state) {
    g3d_matrix_transform_points(&m, src.data(), dst.data(), count);
    benchmark::DoNotOptimize(dst.data());
  }
  // Counts points, not calls: 1000 iterations of 512 points report 512000 items.
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_TransformPoints)->Arg(512);

}  // namespace
