// The front end's load-time work: building the composite model and filling
// the sound set of a 100-part design, writing and reading it as design text,
// and handing out a recoloured copy of a 256x256 four-level texture set (per
// texel). The assembly view's frame over the same design: a pick on the
// machine, then the paint with its markers, beside the design drawn as one
// composite instance in the same view.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/anim_sets.h"
#include "engine/sound_samples.h"
#include "engine/sound_sets.h"
#include "engine/world.h"
#include "g3d/camera.h"
#include "g3d/library.h"
#include "g3d/ray_cast.h"
#include "g3d/render_settings.h"
#include "g3d/scene_draw.h"
#include "g3d/services.h"
#include "game/assembly_view.h"
#include "game/category_colours.h"
#include "game/design_file.h"
#include "game/design_model.h"
#include "game/part.h"
#include "game/part_type.h"
#include "game/texture_cache.h"
#include "gui/display_manager.h"
#include "platform/runtime.h"
#include "raster/depth/drivers.h"
#include "raster/direct/drivers.h"
#include "raster/spanbuf/spanbuf.h"

namespace {

std::string folder;
HostFile (*plain_open)(const char*, const char*) = nullptr;

// Bare names open from the bench's folder, else by kind from the generated data.
HostFile OpenData(const char* name, const char* mode) {
  std::string n = name;
  if (n.find('/') == std::string::npos) {
    if (std::filesystem::exists(folder + "/" + n))
      n = folder + "/" + n;
    else if (n.size() > 4 && n.substr(n.size() - 4) == ".wav")
      n = std::string(WS_DATA_DIR) + "/sounds/" + n;
    else if (n.size() > 4 && n.substr(n.size() - 4) == ".tex")
      n = std::string(WS_DATA_DIR) + "/textures/" + n;
    else if (n.size() > 4 && n.substr(n.size() - 4) == ".cmp")
      n = std::string(WS_DATA_DIR) + "/palettes/" + n;
    else if (n.size() > 4 && n.substr(n.size() - 4) == ".bmp")
      n = std::string(WS_DATA_DIR) + "/images/" + n;
  }
  return plain_open(n.c_str(), mode);
}

void Write(const std::string& name, const std::string& text) {
  std::ofstream(folder + "/" + name, std::ios::binary) << text;
}

// A node line of a model text.
std::string NodeLine(int i, uint32_t code, int mesh, int parent, int first, int next, int children, float z) {
  char line[160];
  std::snprintf(line, sizeof(line), "%d 0 %u %d %d %d %d %d 0 0 %g 0 0 0 0 0 0 n%d\n", i, code, mesh, parent, first,
                next, children, z, i);
  return line;
}

const char* kMesh =
    "model\nversion 1\nmaterials\n1\n0 part_hull.tex\nbounds\n2\n0 0 0\n1\nset 0\n1\nmesh\nm\n1\n4\n3\n1\n4\n"
    "0 0 0 0 0\n1 1 0 0 0\n2 1 0 1 0\n3 0 0 1 0\n4\n0 0 0\n1 16 0\n2 16 16\n3 0 16\nnormals\n0 0 -1 0\n1 0 -1 0\n"
    "2 0 -1 0\n3 0 -1 0\n1\n0 0 0 4 3 1 0 4 0/0 1/1 2/2 3/3\nfacenormals\n0 0 -1 0\nnodes\n";

std::string Clip(int tracks) {
  std::string t = "clip\n0\n1\n32\n1\n" + std::to_string(tracks) + "\nevents\n1\n16 1\ntracks\n" +
                  std::to_string(tracks) + "\n";
  for (int i = 0; i < tracks; ++i)
    t += std::to_string(i) + "\nt\n2\n0 0 2 0 0 0 0 0 0\n0 0 0 0 0 1\n1 16 2 0 0 0 0 0 16\n0 0 0 0 0 -1\n";
  return t;
}

struct Scene {
  HostServices host{};
  World* world = nullptr;
  PartList list;
  Part* root = nullptr;
};

Scene* scene = nullptr;

// A root with four tank sockets, each the start of a chain of 25 tanks whose
// models hold a meshed node and the next tank's socket: 101 parts.
void Start() {
  if (scene) return;
  scene = new Scene;
  folder = (std::filesystem::temp_directory_path() / "design_bench").string();
  std::filesystem::create_directories(folder);
  sys_services_fill_defaults(&scene->host);
  plain_open = scene->host.Open;
  scene->host.Open = OpenData;
  g3d_install_startup_hook();
  rast_direct_register();
  sbuf_register();
  rast_depth_register();
  sys_startup(&scene->host);
  g3d_init(&scene->host);
  g3d_services = &scene->host;
  aset_init();
  sfx_sets_init();
  // No sound device: samples register (their data stays unloaded).
  sfx_samples_init();
  world_init();
  scene->world = world_alloc();
  sfx_samples_alloc(scene->world, 8);
  world_loading = scene->world;
  InitCategoryColours();
  TextureCacheCreate();
  Write("root.mdl", std::string(kMesh) + "5\n" + NodeLine(0, 16, 0, -1, 1, -1, 4, 0) + NodeLine(1, 1, -1, 0, -1, 2, 0, 1) +
                        NodeLine(2, 1, -1, 0, -1, 3, 0, 1) + NodeLine(3, 1, -1, 0, -1, 4, 0, 1) +
                        NodeLine(4, 1, -1, 0, -1, -1, 0, 1));
  Write("link.mdl", std::string(kMesh) + "3\n" + NodeLine(0, 16, -1, -1, 1, -1, 1, 0) + NodeLine(1, 1, 0, 0, 2, -1, 1, 0.5f) +
                        NodeLine(2, 1, -1, 1, -1, -1, 0, 0.5f));
  Write("link.kfa", Clip(3));
  Write("bench.prt",
        "part Root\ncategory hull\nmodel root.mdl\nsounds\nstep_1 step_soft.wav\nend_sounds\nend\n"
        "part Link\ncategory tank\nmodel link.mdl\nanimations\nwalk link.kfa\nend_animations\n"
        "sounds\nstep_3 step_hard.wav\nhit impact.wav\nend_sounds\nend\n");
  PartCatalogueReadFile("bench.prt");
  PartCatalogueHash();
  scene->root = FindPartType("Root")->CreatePart();
  scene->list.Append(scene->root);
  for (int s = 0; s < 4; ++s) {
    Part* parent = scene->root;
    PartJoint* socket = &scene->root->sockets[s];
    for (int i = 0; i < 25; ++i) {
      Part* link = FindPartType("Link")->CreatePart();
      scene->list.Append(link);
      link->Attach(parent, socket);
      parent = link;
      socket = &link->sockets[0];
    }
  }
}

void BM_CompositeAndSoundSetOf100Parts(benchmark::State& state) {
  Start();
  for (auto _ : state) {
    DesignModel composite;
    composite.Build(scene->root, scene->list);
    SoundSet set{};
    DesignSoundSetFill(&set, scene->list);
    benchmark::DoNotOptimize(composite.model.node_count);
    sfx_set_free(&set);
    composite.Free();
  }
  state.counters["parts"] = double(scene->list.Count());
}
BENCHMARK(BM_CompositeAndSoundSetOf100Parts)->Unit(benchmark::kMicrosecond);

// The 101-part design as design text, and read back into a new list (parts
// made, recoloured and joined).
void BM_DesignTextOf100Parts(benchmark::State& state) {
  Start();
  TextString text;
  FormatDesign(&text, "Chain", scene->list);
  Write("chain.dsn", text.text);
  int64_t bytes = 0;
  for (auto _ : state) {
    TextString out;
    FormatDesign(&out, "Chain", scene->list);
    PartList back;
    benchmark::DoNotOptimize(ReadDesignFile("chain.dsn", nullptr, &back));
    bytes += out.length;
  }
  state.counters["bytes"] = double(text.length);
  state.SetBytesProcessed(bytes);
}
BENCHMARK(BM_DesignTextOf100Parts)->Unit(benchmark::kMicrosecond);

// The design in a full-display assembly view that sees it whole from the
// side its faces look to; the point is on a link of the machine.
struct AssemblyStage {
  DesignAssemblyView* view = nullptr;
  Point onMachine = {0, 0};
};

AssemblyStage StartAssembly() {
  static AssemblyStage stage;
  if (stage.view) return stage;
  DisplayInit(DisplaySettings{});
  stage.view = new DesignAssemblyView(UiRect{0, 0, 640, 480}, UiRect{0, 440, 60, 480}, "");
  stage.view->distance = 40.0f;
  stage.view->target = {0.5f, 0.0f, 12.5f};
  stage.view->SetAngles(0.0f, 0.0f);
  // The design shares the bench's parts: it lets go of them before it ends.
  for (Part* part : scene->list.parts) gDesign.list.Append(part);
  std::atexit([] { gDesign.list.parts.clear(); });
  scene->root->PlaceTree();
  g3d_camera_make_current(&stage.view->camera);
  g3d_camera_set_view(&stage.view->placement);
  float x, y;
  const Vec3 link = {0.5f, 0.0f, 10.5f};
  stage.view->WorldToScreen(&x, &y, link);
  stage.onMachine = {int16_t(x), int16_t(y)};
  return stage;
}

// Back-buffer pixels drawn so far (the mode set cleared it to 0); cleared again.
double DrawnPixels() {
  Canvas canvas;
  if (!BackBufferSurface->LockCanvas(&canvas)) return 0.0;
  int64_t n = 0;
  for (int32_t y = 0; y < BackBufferSurface->height; ++y)
    for (int32_t x = 0; x < BackBufferSurface->width; ++x) {
      n += canvas.pixels[y * canvas.pitch + x] != 0;
      canvas.pixels[y * canvas.pitch + x] = 0;
    }
  BackBufferSurface->Unlock();
  return double(n);
}

void BM_AssemblyViewFrameOf100Parts(benchmark::State& state) {
  Start();
  const AssemblyStage stage = StartAssembly();
  RayHit hit;
  if (!stage.view->PickPart(stage.onMachine, &hit)) state.SkipWithError("the point misses the machine");
  for (auto _ : state) {
    benchmark::DoNotOptimize(stage.view->PickPart(stage.onMachine, &hit));
    Canvas canvas;
    if (!BackBufferSurface->LockCanvas(&canvas)) break;
    stage.view->Paint(&canvas, &stage.view->rect);
    BackBufferSurface->Unlock();
  }
  state.counters["parts"] = double(gDesign.list.Count());
  state.counters["pixels"] = DrawnPixels();
}
BENCHMARK(BM_AssemblyViewFrameOf100Parts)->Unit(benchmark::kMillisecond);

// Kept out of line so that instruction counts can be taken over it alone.
[[gnu::noinline]] void DrawCompositeFrame(DesignAssemblyView* view, SceneInstance* instance,
                                          const Matrix34& placement) {
  view->SetUpDraw(&view->rect);
  ViewportWidget::ClearDepth();
  g3d_begin_frame();
  g3d_set_max_draw_mode(4);
  g3d_inst_draw(instance, &placement);
  g3d_end_frame();
}

void BM_CompositeInstanceFrameOf100Parts(benchmark::State& state) {
  Start();
  const AssemblyStage stage = StartAssembly();
  DesignModel composite;
  composite.Build(scene->root, scene->list);
  SceneInstance instance;
  g3d_inst_init(&instance, nullptr);
  g3d_inst_bind_model(&instance, &composite.model);
  const Matrix34 placement = g3d_matrix_identity;
  for (auto _ : state) {
    Canvas canvas;
    if (!BackBufferSurface->LockCanvas(&canvas)) break;
    DrawCompositeFrame(stage.view, &instance, placement);
    BackBufferSurface->Unlock();
  }
  state.counters["nodes"] = double(composite.model.node_count);
  state.counters["pixels"] = DrawnPixels();
  g3d_inst_free(&instance);
  composite.Free();
}
BENCHMARK(BM_CompositeInstanceFrameOf100Parts)->Unit(benchmark::kMillisecond);

void PutWord(std::vector<uint8_t>* v, uint32_t x) {
  for (int i = 0; i < 4; ++i) v->push_back(uint8_t(x >> (8 * i)));
}

// A one-image set of 256x256 and four levels, texels from `texel`.
std::vector<uint8_t> Set256(uint8_t (*texel)(int x, int y)) {
  std::vector<uint8_t> v = {'W', 'T', 'E', 'X'};
  for (uint32_t w : {50u, 2u, 1u, 1u, 0u, 8u}) PutWord(&v, w);
  for (int i = 0; i < 12; ++i) PutWord(&v, 0);
  for (uint32_t w : {8u, 9u, 0u, 0u, 0u, 0u, 0u, 0u, 0u, 0u}) PutWord(&v, w);
  for (uint32_t w : {256u, 256u, 0u, 0u, 0u, 4u}) PutWord(&v, w);
  for (int k = 0; k < 4; ++k)
    for (int y = 0; y < (256 >> k); ++y)
      for (int x = 0; x < (256 >> k); ++x) v.push_back(texel(x << k, y << k));
  return v;
}

void BM_RecolouredAcquire256FourLevels(benchmark::State& state) {
  Start();
  auto write = [](const std::string& name, const std::vector<uint8_t>& bytes) {
    std::ofstream(folder + "/" + name, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                                std::streamsize(bytes.size()));
  };
  write("big.tex", Set256([](int x, int y) { return uint8_t(16 + ((x ^ y) & 15)); }));
  write("big_m.tex", Set256([](int, int y) { return uint8_t(y < 128 ? 165 : 85); }));
  // One shared reference keeps the slot, so each round reads and paints one copy.
  gTextureCache->SuspendRecolour();
  TextureSet* shared = gTextureCache->Acquire("big.tex", 0, 0);
  gTextureCache->ResumeRecolour();
  for (auto _ : state) {
    TextureSet* copy = gTextureCache->Acquire("big.tex", 0, 0);
    benchmark::DoNotOptimize(copy);
    gTextureCache->Release(copy);
  }
  gTextureCache->Release(shared);
  const int64_t texels = 256 * 256 + 128 * 128 + 64 * 64 + 32 * 32;
  state.SetItemsProcessed(state.iterations() * texels);
  state.counters["ns_per_texel"] =
      benchmark::Counter(double(texels), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_RecolouredAcquire256FourLevels)->Unit(benchmark::kMicrosecond);

}  // namespace
