// A 640x480 frame and depth surface with a guard band, bound as the current
// camera's viewport, and polygon records written straight into the batch for the
// span buffer to draw. Every test starts from an empty span buffer and batch.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "g3d/camera.h"
#include "g3d/color_map.h"
#include "g3d/polygon.h"
#include "g3d/render_settings.h"
#include "g3d/texture_set.h"
#include "platform/display_surface.h"
#include "raster/common/recip.h"
#include "raster/spanbuf/spanbuf.h"

constexpr int kW = 640, kH = 480, kGuard = 32;
constexpr uint8_t kGuardByte = 0xA5;

// An 8- or 16-bit surface inside a guard band of kGuard rows and bytes.
struct GuardedSurface {
  int width, height, bpp;
  std::vector<uint8_t> store;
  // surface.pixels points into store, so a copy of this struct would still draw into the
  // original's bytes.
  DisplaySurface surface{};
  GuardedSurface(int w, int h, int bytes) : width(w), height(h), bpp(bytes) {
    // The guard lies on both sides of a row, inside the pitch: a 640-wide surface of 16-bit words
    // has a pitch of 1280 + 64 = 1344 bytes.
    int pitch = w * bytes + 2 * kGuard;
    store.assign(size_t(pitch) * (h + 2 * kGuard), kGuardByte);
    surface.format.width = w;
    surface.format.height = h;
    surface.format.pitch_bytes = pitch;
    surface.format.pitch_pixels = pitch / bytes;
    surface.format.bits_per_pixel = 8 * bytes;
    surface.pixels = store.data() + size_t(kGuard) * pitch + kGuard;
    clear();
  }
  // Clearing leaves the guard alone, so a stray write there still shows in a guard_intact() call
  // made after later clears.
  void clear() {
    for (int y = 0; y < height; ++y) std::memset(row(y), 0, size_t(width) * bpp);
  }
  uint8_t* row(int y) { return surface.pixels + intptr_t(y) * surface.format.pitch_bytes; }
  uint8_t& px(int x, int y) { return row(y)[x]; }
  uint16_t word(int x, int y) {
    uint16_t w;
    std::memcpy(&w, row(y) + 2 * x, 2);
    return w;
  }
  bool guard_intact() const {
    const int pitch = surface.format.pitch_bytes;
    for (int y = 0; y < height + 2 * kGuard; ++y)
      for (int x = 0; x < pitch; ++x) {
        // Here x counts bytes and y counts rows of the whole store, hence the width times bpp.
        bool inside = y >= kGuard && y < kGuard + height && x >= kGuard && x < kGuard + width * bpp;
        if (!inside && store[size_t(y) * pitch + x] != kGuardByte) return false;
      }
    return true;
  }
};

// One polygon's vertex data, owned by the scene.
struct TestPoly {
  // Queued records point at the data of these vectors, so they must not be resized before the
  // batch is drawn.
  std::vector<ScreenVertex> xyz;
  std::vector<TexCoord> uv;
  std::vector<float> intensity;
};

// A test queues polygons with add() and draws them with render(). The two meet in the global
// batch, camera and settings, which SetUp() prepares, and not through arguments.
class SpanScene : public ::testing::Test {
 protected:
  GuardedSurface frame{kW, kH, 1};
  GuardedSurface depth{kW, kH, 2};
  Viewport viewport{};
  Camera camera{};
  ColorMap cmap{};
  alignas(256) uint8_t shade[64 * 256];
  TextureFrame colours[256]{};
  TextureSet sets[256]{};
  // A 16 x 16 image of texels 1 .. 7 in one level, and a set of one frame with it.
  uint8_t texels[256];
  DisplaySurface texel_level{};
  TextureImage image{};
  TextureFrame image_frame{};
  TextureSet textured{};
  std::vector<TestPoly> polys;
  RenderSettings saved{};

  void SetUp() override {
    saved = g3d_settings;
    rast_init_reciprocals();
    sbuf_reset();
    viewport.surface = &frame.surface;
    viewport.depth_surface = &depth.surface;
    viewport.flags = G3D_VIEWPORT_DEPTH;
    // With Z in 16.16, a shift of 6 turns 1/z = 1.0 into the word 65536 >> 6 = 1024.
    viewport.depth_shift = 6;
    viewport.left = 0;
    viewport.top = 0;
    viewport.right = kW - 1;
    viewport.bottom = kH - 1;
    camera.viewport = &viewport;
    g3d_current_camera = &camera;
    g3d_settings.max_draw_mode = 4;
    g3d_settings.max_shading = 3;
    g3d_settings.max_texture_mode = 2;
    g3d_settings.render_flags = 0;
    g3d_settings.depth_mode = 1;
    g3d_settings.raster_path = 1;
    // Row 0 leaves a colour as it is and row r adds 3 * r modulo 256, so a pixel shaded from the
    // wrong row shows a different value.
    for (int r = 0; r < 64; ++r)
      for (int c = 0; c < 256; ++c) shade[r * 256 + c] = uint8_t((c + 3 * r) & 0xFF);
    cmap.shade_table = shade;
    for (int c = 0; c < 256; ++c) {
      colours[c].color = uint32_t(c);
      sets[c].frame_count = 1;
      // Set c draws in colour c, so a test knows the pixel value to expect from the set it passes.
      sets[c].frames[0] = &colours[c];
    }
    // No texel is 0, so the keyed variants skip nothing of this image. As 16 is no multiple of 7,
    // neighbouring rows differ too.
    for (int i = 0; i < 256; ++i) texels[i] = uint8_t(1 + i % 7);
    texel_level.pixels = texels;
    texel_level.format.width = texel_level.format.height = 16;
    texel_level.format.pitch_bytes = 16;
    image.log2_width = 4;
    image.u_mask = image.v_mask = 15;
    image.level_count = 1;
    image.levels[0] = &texel_level;
    image_frame.flags = G3D_FRAME_IMAGE;
    image_frame.image = &image;
    textured.frame_count = 1;
    textured.frames[0] = &image_frame;
    g3d_batch.count = 0;
    polys.reserve(G3D_BATCH_RECORDS);
  }

  void TearDown() override {
    // The batch and the camera pointer are globals that refer to members of this fixture, so they
    // are let go before it is destroyed.
    g3d_batch.count = 0;
    g3d_current_camera = nullptr;
    g3d_settings = saved;
  }

  // Queues a polygon; top and bottom vertices as the batch finds them.
  PolygonRecord* add(const std::vector<ScreenVertex>& v, int32_t draw = 3, int32_t shading = 0,
                     TextureSet* set = nullptr, uint32_t tag = 0, int32_t texture_mode = 0) {
    polys.push_back({v, std::vector<TexCoord>(v.size()), std::vector<float>(v.size(), 0.5f)});
    TestPoly& p = polys.back();
    PolygonRecord* r = &g3d_batch.records[g3d_batch.count++];
    *r = PolygonRecord{};
    r->xyz = p.xyz.data();
    r->uv = p.uv.data();
    r->intensity = p.intensity.data();
    r->vertex_count = uint32_t(v.size());
    r->draw_mode = draw;
    r->shading = shading;
    r->texture_mode = texture_mode;
    r->texture_set = set ? set : &sets[1];
    r->color_map = &cmap;
    r->tag = int32_t(tag);
    r->depth_min = 1e30f;
    // The strict comparisons keep the first of equal vertices: for a square listed as top left,
    // bottom left, bottom right, top right, the top vertex is 0 and the bottom one 1.
    for (uint32_t i = 0; i < v.size(); ++i) {
      if (v[i].y < v[r->top_vertex].y) r->top_vertex = i;
      if (v[i].y > v[r->bottom_vertex].y) r->bottom_vertex = i;
      if (v[i].depth < r->depth_min) r->depth_min = v[i].depth;
    }
    return r;
  }

  void render() {
    sbuf_clear();
    sbuf_render();
  }
};
