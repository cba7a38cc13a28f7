// Loading the 400-room world: 20 x 20 unit rooms joined by open doorways,
// 2400 faces, 1520 portal links, parsed, linked and freed per iteration. The
// world's text is generated here, as worldc's grid writes it, and read from a
// scratch file; texture sets and the colour map come from the demo content.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/defs_texset.h"
#include "engine/world.h"
#include "g3d/services.h"
#include "platform/host_services.h"
#include "platform/runtime.h"

namespace {

constexpr int kSide = 20;
constexpr int kRooms = kSide * kSide;

int vertex(int x, int y, int z) { return (y * (kSide + 1) + x) * 2 + z; }

// Sides in face order after floor and ceiling: west, east, south, north.
constexpr int kStep[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
constexpr int kOpposite[4] = {1, 0, 3, 2};

std::string grid_world() {
  int link_of[kRooms][4];
  int links = 0;
  for (int r = 0; r < kRooms; ++r)
    for (int s = 0; s < 4; ++s) {
      int x = r % kSide + kStep[s][0], y = r / kSide + kStep[s][1];
      link_of[r][s] = x >= 0 && y >= 0 && x < kSide && y < kSide ? links++ : -1;
    }
  std::ostringstream o;
  o << "texsets\n2\n0 plates.tex 0 0\n1 paints.tex 0 0\nend\ngeometry\n1\n0 demo.cmp\n";
  o << (kSide + 1) * (kSide + 1) * 2 << "\n";
  for (int y = 0; y <= kSide; ++y)
    for (int x = 0; x <= kSide; ++x)
      for (int z = 0; z < 2; ++z) o << vertex(x, y, z) << " " << x << " " << y << " " << z << "\n";
  o << "4\n0 0 0\n1 64 0\n2 64 64\n3 0 64\n" << links << "\n";
  for (int r = 0; r < kRooms; ++r)
    for (int s = 0; s < 4; ++s) {
      if (link_of[r][s] < 0) continue;
      int n = r + kStep[s][0] + kStep[s][1] * kSide;
      o << link_of[r][s] << " 3 " << link_of[n][kOpposite[s]] << " 1.0\n";
    }
  o << kRooms * 6 << "\n";
  int face = 0;
  for (int r = 0; r < kRooms; ++r) {
    int x0 = r % kSide, y0 = r / kSide, x1 = x0 + 1, y1 = y0 + 1;
    const int corners[6][4] = {
        {vertex(x0, y0, 0), vertex(x1, y0, 0), vertex(x1, y1, 0), vertex(x0, y1, 0)},
        {vertex(x0, y0, 1), vertex(x0, y1, 1), vertex(x1, y1, 1), vertex(x1, y0, 1)},
        {vertex(x0, y0, 0), vertex(x0, y1, 0), vertex(x0, y1, 1), vertex(x0, y0, 1)},
        {vertex(x1, y0, 0), vertex(x1, y0, 1), vertex(x1, y1, 1), vertex(x1, y1, 0)},
        {vertex(x0, y0, 0), vertex(x0, y0, 1), vertex(x1, y0, 1), vertex(x1, y0, 0)},
        {vertex(x0, y1, 0), vertex(x1, y1, 0), vertex(x1, y1, 1), vertex(x0, y1, 1)}};
    for (int f = 0; f < 6; ++f, ++face) {
      int link = f >= 2 ? link_of[r][f - 2] : -1;
      o << face;
      if (f == 0)
        o << " 0 4 0 4 1 1 -1 0.8 4";
      else if (link >= 0)
        o << " -1 0 0 0 0 0 " << link << " 0 4";
      else
        o << " 1 4 0 3 1 0 -1 0.7 4";
      for (int c = 0; c < 4; ++c) o << " " << corners[f][c] << " " << (f == 0 ? c : -1);
      o << " 0.7 0.7 0.7 0.7\n";
    }
  }
  const char* normals[6] = {"0 0 1", "0 0 -1", "1 0 0", "-1 0 0", "0 1 0", "0 -1 0"};
  for (int f = 0; f < kRooms * 6; ++f) o << f << " " << normals[f % 6] << "\n";
  o << "sectors\n" << kRooms << "\n";
  for (int r = 0; r < kRooms; ++r) {
    int x0 = r % kSide, y0 = r / kSide;
    o << r << "\n0\n0.2\n0.8\n0\n0 0 0 0 0 0\n" << x0 + 0.5 << " " << y0 + 0.5 << " 0.5\n0.866\n8\n";
    for (int k = 0; k < 8; ++k) o << k << " " << vertex(x0 + (k & 1), y0 + ((k >> 1) & 1), k >> 2) << "\n";
    o << r * 6 << " 6\n";
  }
  o << "header\n0\n-9.8\n0\n0\n0\n0 0\n0 0\n8 16 32 64\n10 20 40 0\n30\n40\nendworld\n";
  return o.str();
}

HostFile (*plain_open)(const char*, const char*);

// Bare names of the demo content's kinds open from the generated data folder.
HostFile open_data(const char* name, const char* mode) {
  std::string n = name;
  if (n.find('/') == std::string::npos && n.size() > 4) {
    std::string ext = n.substr(n.size() - 4);
    if (ext == ".tex") n = std::string(WS_DATA_DIR) + "/textures/" + n;
    if (ext == ".cmp") n = std::string(WS_DATA_DIR) + "/palettes/" + n;
  }
  return plain_open(n.c_str(), mode);
}

void BM_LoadGridWorld(benchmark::State& state) {
  static HostServices table;
  sys_services_fill_defaults(&table);
  plain_open = table.Open;
  table.Open = open_data;
  sys_startup(&table);
  g3d_services = &table;
  world_init();
  defs_texset_init();
  std::string path = (std::filesystem::temp_directory_path() / "engine_bench_grid.wld").string();
  std::ofstream(path) << grid_world();
  for (auto _ : state) {
    world_current = world_alloc();
    if (!world_load(world_current, path.c_str())) {
      state.SkipWithError("the grid world did not load");
      break;
    }
    benchmark::DoNotOptimize(world_current->faces);
    world_unload_level();
  }
  state.counters["per_sector"] =
      benchmark::Counter(double(kRooms) * double(state.iterations()), benchmark::Counter::kIsRate |
                                                                          benchmark::Counter::kInvert);
  world_shutdown();
  defs_texset_shutdown();
  std::filesystem::remove(path);
}
BENCHMARK(BM_LoadGridWorld)->Unit(benchmark::kMillisecond);

}  // namespace
