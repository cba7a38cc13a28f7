// The rasterisers registered once, the runtime, the 3D library and the file
// layer over the build's data started for each test; memory surfaces to draw into.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "g3d/library.h"
#include "platform/display_surface.h"
#include "platform/file_kinds.h"
#include "platform/runtime.h"
#include "raster/depth/drivers.h"
#include "raster/direct/drivers.h"
#include "raster/spanbuf/spanbuf.h"

// A memory surface of w x h at the given depth over the vector's bytes, each
// byte `fill`.
inline DisplaySurface MemorySurface(std::vector<uint8_t>* bytes, int w, int h, int bits, uint8_t fill = 0) {
  bytes->assign(size_t(w) * h * (bits / 8), fill);
  DisplaySurface s{};
  s.format.width = w;
  s.format.height = h;
  s.format.pitch_bytes = w * (bits / 8);
  s.format.pitch_pixels = w;
  s.format.bits_per_pixel = bits;
  s.format.frame_bytes = uint32_t(bytes->size());
  s.pixels = bytes->data();
  return s;
}

template <typename Base = ::testing::Test>
class WorldViewFixture : public Base {
 protected:
  static inline HostServices host{};  // the 3D library keeps the first table it is given

  void SetUp() override {
    static const bool registered = [] {
      rast_direct_register();
      sbuf_register();
      rast_depth_register();
      return true;
    }();
    (void)registered;
    sys_services_fill_defaults(&host);
    ASSERT_EQ(sys_startup(&host), 1);
    ASSERT_EQ(g3d_init(&host), 1);
    FileLayerOptions layer;
    layer.install_path = WS_DATA_DIR;
    layer.program = "worldview_tests";
    FileLayerSetOptions(layer);
    InstallFileLayer(&host);
    g3d_invalidate_settings();
    g3d_reset_settings(0);
  }
  void TearDown() override {
    RemoveFileLayer();
    sys_shutdown();
  }
};
