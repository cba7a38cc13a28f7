// Copies and fills on memory and device surfaces, checked against a per-pixel
// reference: every destination pixel either comes from the one source pixel
// that maps onto it inside both surfaces, or keeps its old value.
#include <cstring>

#include "display_fixture.h"
#include "os/display_device.h"

namespace {

// The destination is 4 columns and 1 row larger than the source, so even a full copy leaves old
// pixels to check.
constexpr int32_t kSrcW = 12, kSrcH = 9, kDstW = 16, kDstH = 10;

// Neighbours differ by 7 across and 29 down, so a copy that is off by one pixel shows up. Column
// 2, row 1 holds 14 + 29 + 3 = 46.
uint32_t SourceValue(int32_t x, int32_t y) { return static_cast<uint32_t>(x * 7 + y * 29 + 3) & 0xFF; }
// No source pixel has this value, since 7x + 29y + 3 never comes to 238 modulo 256 within 12 x 9
// pixels. An untouched pixel therefore cannot pass for a copied one.
constexpr uint32_t kOld = 0xEE;

struct BlitCase {
  const char* name;
  // Where the rectangle's own corner lands, before clipping. With the rectangle at -4, -2 and the
  // target 2, 2, source pixel 0, 0 lands at column 6, row 4.
  int32_t x, y;
  bool whole;  // null source rectangle
  DisplayRect rect;
  int expected_result;
};

// The expected result is 0 wherever clipping leaves no pixel to copy. For the rectangle larger
// than the source, -99 + 100 = 1, so source pixel 0, 0 lands at column 1, row 1.
const BlitCase kBlitCases[] = {
    {"whole source at origin", 0, 0, true, {}, 1},
    {"left edge: right 5 columns land at column 0", -5, 2, false, {0, 0, 10, 4}, 1},
    {"up and left of the destination", -3, -4, true, {}, 1},
    {"right and bottom edges clipped", 10, 6, true, {}, 1},
    {"x + width = 0 copies nothing", -10, 0, false, {0, 0, 10, 4}, 0},
    {"x + width < 0 copies nothing", -20, 0, false, {0, 0, 10, 4}, 0},
    {"y beyond the destination", 0, kDstH, true, {}, 0},
    {"x beyond the destination", kDstW + 3, 0, true, {}, 0},
    {"zero-width rectangle", 0, 0, false, {1, 1, 0, 4}, 0},
    {"negative height rectangle", 0, 0, false, {1, 1, 4, -3}, 0},
    {"rectangle partly left of and above the source", 2, 2, false, {-4, -2, 8, 6}, 1},
    {"rectangle larger than the source", -99, -99, false, {-100, -100, 1000, 1000}, 1},
    {"rectangle wholly outside the source", 0, 0, false, {kSrcW, 0, 5, 5}, 0},
    {"extreme values do not overflow", INT32_MIN + 1, INT32_MAX - 1, false, {INT32_MAX - 2, 0, INT32_MAX, 3}, 0},
};

struct PathCase {
  const char* name;
  bool source_device, dest_device;
};
const PathCase kPaths[] = {
    {"memory to memory", false, false},
    {"memory to device", false, true},
    {"device to memory", true, false},
    {"device to device", true, true},
};

class DisplayBlitTest : public DisplayTest {
 protected:
  void SetUp() override {
    DisplayTest::SetUp();
    ASSERT_TRUE(disp_select_driver(1));  // device surfaces need the full-screen driver
  }
  void TearDown() override {
    // Tests never destroy their surfaces; whatever is in made goes here, including those added by
    // hand, and before the base class tears down.
    for (DisplaySurface* s : made) disp_surface_destroy(s);
    DisplayTest::TearDown();
  }

  DisplaySurface* Make(int32_t w, int32_t h, int32_t bits, bool device) {
    DisplayMode m = Format(w, h, bits);
    DisplaySurface* s = disp_surface_create(&m, device, true, nullptr);
    EXPECT_NE(s, nullptr);
    if (!s) return nullptr;
    // A device request can come back as a memory surface, as the driver 0 test below shows.
    // Without this check the device cases could end up testing memory.
    EXPECT_EQ(s->kind, device ? DISP_SURFACE_DEVICE : DISP_SURFACE_MEMORY);
    if (s->kind == DISP_SURFACE_MEMORY) disp_surface_unlock(s);  // as owners do after creating
    made.push_back(s);
    return s;
  }

  static void Put(DisplaySurface* s, int32_t x, int32_t y, uint32_t v) {
    const int32_t bytes = s->format.bits_per_pixel / 8;
    // Copies the first bytes of v, which hold its low bits on a little-endian machine.
    std::memcpy(s->pixels + y * s->format.pitch_bytes + x * bytes, &v, bytes);
  }
  static uint32_t Get(DisplaySurface* s, int32_t x, int32_t y) {
    const int32_t bytes = s->format.bits_per_pixel / 8;
    // Starts at 0 so that the bytes a narrow pixel does not fill read as zero.
    uint32_t v = 0;
    std::memcpy(&v, s->pixels + y * s->format.pitch_bytes + x * bytes, bytes);
    return v;
  }
  // Runs `f` with the pixels of `s` usable.
  template <class F>
  static void WithPixels(DisplaySurface* s, F f) {
    // A failed ASSERT leaves only this helper, not the test that called it.
    ASSERT_TRUE(disp_surface_lock(s));
    f();
    ASSERT_TRUE(disp_surface_unlock(s));
  }

  std::vector<DisplaySurface*> made;
};

TEST_F(DisplayBlitTest, CopiesClipOnEveryPath) {
  for (const PathCase& path : kPaths) {
    for (const BlitCase& c : kBlitCases) {
      SCOPED_TRACE(std::string(path.name) + ": " + c.name);
      DisplaySurface* src = Make(kSrcW, kSrcH, 8, path.source_device);
      DisplaySurface* dst = Make(kDstW, kDstH, 8, path.dest_device);
      WithPixels(src, [&] {
        for (int32_t y = 0; y < kSrcH; ++y)
          for (int32_t x = 0; x < kSrcW; ++x) Put(src, x, y, SourceValue(x, y));
      });
      // Gives every destination pixel a known old value, so both missed and stray writes can be
      // seen.
      ASSERT_TRUE(disp_surface_fill(dst, kOld, nullptr));
      EXPECT_EQ(disp_surface_blit(dst, src, c.x, c.y, c.whole ? nullptr : &c.rect, 0), c.expected_result);
      DisplayRect r = c.whole ? DisplayRect{0, 0, kSrcW, kSrcH} : c.rect;
      WithPixels(dst, [&] {
        for (int32_t y = 0; y < kDstH; ++y) {
          for (int32_t x = 0; x < kDstW; ++x) {
            // Runs the copy backwards, from a destination pixel to its source. In the left edge
            // case column 0 gives 0 + 5 + 0 = 5, the first of the five visible columns. The sums
            // are in 64 bits because the extreme case would overflow 32.
            int64_t sx = int64_t{x} - c.x + r.x, sy = int64_t{y} - c.y + r.y;
            bool in_rect = sx >= r.x && sx < int64_t{r.x} + r.width && sy >= r.y && sy < int64_t{r.y} + r.height;
            bool in_src = sx >= 0 && sx < kSrcW && sy >= 0 && sy < kSrcH;
            uint32_t want = in_rect && in_src ? SourceValue(static_cast<int32_t>(sx), static_cast<int32_t>(sy)) : kOld;
            ASSERT_EQ(Get(dst, x, y), want) << "at " << x << "," << y;
          }
        }
      });
    }
  }
}

TEST_F(DisplayBlitTest, KeyedCopiesSkipKeyPixels) {
  struct { const char* name; int32_t bits; bool source_device, dest_device; } cases[] = {
      {"8-bit memory to memory", 8, false, false}, {"8-bit memory to device", 8, false, true},
      {"8-bit device to memory", 8, true, false},  {"8-bit device to device", 8, true, true},
      {"16-bit memory to memory", 16, false, false}, {"32-bit device to memory", 32, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    DisplaySurface* src = Make(4, 1, c.bits, c.source_device);
    DisplaySurface* dst = Make(4, 1, c.bits, c.dest_device);
    // The wider depths use a key with bits above the low byte: 0x5605 for 16 bits and 0x12345605
    // for 32.
    const uint32_t key = c.bits == 8 ? 0x05 : 0x12345605u & (c.bits == 16 ? 0xFFFF : 0xFFFFFFFF);
    EXPECT_EQ(disp_surface_set_color_key(src, key), 1);
    WithPixels(src, [&] {
      Put(src, 0, 0, key);
      Put(src, 1, 0, 7);
      Put(src, 2, 0, key);
      Put(src, 3, 0, 9);
    });
    // The background is neither the key nor one of the other source values, so a skipped pixel is
    // easy to tell.
    ASSERT_TRUE(disp_surface_fill(dst, 1, nullptr));
    EXPECT_EQ(disp_surface_blit(dst, src, 0, 0, nullptr, DISP_BLIT_COLOR_KEY), 1);
    WithPixels(dst, [&] {
      EXPECT_EQ(Get(dst, 0, 0), 1u);
      EXPECT_EQ(Get(dst, 1, 0), 7u);
      EXPECT_EQ(Get(dst, 2, 0), 1u);
      EXPECT_EQ(Get(dst, 3, 0), 9u);
    });
  }
}

TEST_F(DisplayBlitTest, FillsClipTheirRectangle) {
  // Unlike a copy, a fill that is clipped away completely still succeeds; only a zero or negative
  // size is refused.
  struct { const char* name; bool given; DisplayRect rect; bool result; } cases[] = {
      {"whole surface", false, {}, true},
      {"inside", true, {2, 1, 5, 3}, true},
      {"partly left of and above", true, {-3, -2, 6, 4}, true},
      {"partly right of and below", true, {kDstW - 2, kDstH - 1, 10, 10}, true},
      {"wholly outside", true, {kDstW, 0, 4, 4}, true},
      {"zero width", true, {1, 1, 0, 3}, false},
      {"negative height", true, {1, 1, 3, -1}, false},
      {"huge", true, {INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX}, true},
  };
  for (int32_t bits : {8, 16, 32}) {
    for (bool device : {false, true}) {
      for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " bits " + std::to_string(bits) + (device ? " device" : " memory"));
        DisplaySurface* s = Make(kDstW, kDstH, bits, device);
        ASSERT_TRUE(disp_surface_fill(s, 0, nullptr));
        const uint32_t colour = 0xA1B2C3D4u;
        EXPECT_EQ(disp_surface_fill(s, colour, c.given ? &c.rect : nullptr), c.result);
        // The colour is cut to the depth, to 0xD4 for 8 bits and 0xC3D4 for 16. Full width is a
        // case of its own, because shifting a 32-bit value by 32 is undefined.
        const uint32_t mask = bits == 32 ? 0xFFFFFFFFu : (1u << bits) - 1;
        DisplayRect r = c.given ? c.rect : DisplayRect{0, 0, kDstW, kDstH};
        WithPixels(s, [&] {
          for (int32_t y = 0; y < kDstH; ++y) {
            for (int32_t x = 0; x < kDstW; ++x) {
              // A refused fill must change nothing, so no pixel counts as inside then. The huge
              // rectangle ends at INT32_MIN + INT32_MAX = -1, left of the surface, so it succeeds
              // without touching a pixel.
              bool in = c.result && x >= r.x && int64_t{x} < int64_t{r.x} + r.width && y >= r.y &&
                        int64_t{y} < int64_t{r.y} + r.height;
              ASSERT_EQ(Get(s, x, y), in ? colour & mask : 0u) << "at " << x << "," << y;
            }
          }
        });
      }
    }
  }
}

TEST_F(DisplayBlitTest, TwentyFourBitMemoryIsCopiedButNotFilled) {
  DisplaySurface* src = Make(3, 2, 24, false);
  DisplaySurface* dst = Make(3, 2, 24, false);
  // Counting from 1 makes the first bytes differ from the zeroed destination, so a copy that did
  // nothing would be noticed.
  for (int i = 0; i < src->format.frame_bytes; ++i) src->pixels[i] = static_cast<uint8_t>(i + 1);
  std::memset(dst->pixels, 0, dst->format.frame_bytes);
  // Refused as a whole: the destination must still be zero afterwards.
  EXPECT_FALSE(disp_surface_fill(dst, 0x55, nullptr));
  EXPECT_EQ(dst->pixels[0], 0);
  EXPECT_EQ(disp_surface_blit(dst, src, 0, 0, nullptr, 0), 1);
  EXPECT_EQ(std::memcmp(dst->pixels, src->pixels, src->format.frame_bytes), 0);
}

TEST_F(DisplayBlitTest, CopiesBetweenDepthsAreRefused) {
  DisplaySurface* src = Make(8, 8, 16, false);
  DisplaySurface* dst = Make(8, 8, 8, false);
  // Pixels are not converted between depths, so the copy returns 0 even though both surfaces have
  // the same size.
  EXPECT_EQ(disp_surface_blit(dst, src, 0, 0, nullptr, 0), 0);
}

TEST_F(DisplayBlitTest, LockedDeviceSurfacesRefuseCopies) {
  DisplaySurface* mem = Make(4, 4, 8, false);
  DisplaySurface* dev = Make(4, 4, 8, true);
  DisplaySurface* dev2 = Make(4, 4, 8, true);
  // One locked device surface is enough to refuse a copy, whether it is the source or the
  // destination, and whether the other side is memory or device.
  ASSERT_TRUE(disp_surface_lock(dev));
  EXPECT_EQ(disp_surface_blit(dev, mem, 0, 0, nullptr, 0), 0);
  EXPECT_EQ(disp_surface_blit(mem, dev, 0, 0, nullptr, 0), 0);
  EXPECT_EQ(disp_surface_blit(dev2, dev, 0, 0, nullptr, 0), 0);
  EXPECT_FALSE(disp_surface_fill(dev, 1, nullptr));
  ASSERT_TRUE(disp_surface_unlock(dev));
  // The copy that was refused above now works, which shows that the lock was the cause.
  EXPECT_EQ(disp_surface_blit(dev2, dev, 0, 0, nullptr, 0), 1);
}

TEST_F(DisplayBlitTest, MemoryLockCountsNeverGoBelowZero) {
  DisplayMode m = Format(4, 4, 8);
  // Made without the Make helper, which would already have given back the lock that creation
  // leaves behind.
  DisplaySurface* s = disp_surface_create(&m, false, false, nullptr);
  ASSERT_NE(s, nullptr);
  made.push_back(s);
  EXPECT_EQ(s->lock_count, 1);
  EXPECT_TRUE(disp_surface_unlock(s));  // the lock of creation
  EXPECT_TRUE(disp_surface_lock(s));
  EXPECT_TRUE(disp_surface_lock(s));
  // Three unlocks against two locks: the extra one still succeeds, and the count stays at 0.
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(disp_surface_unlock(s));
  EXPECT_EQ(s->lock_count, 0);
}

TEST_F(DisplayBlitTest, LostDeviceSurfacesAreRestoredAndRetried) {
  DisplaySurface* dev = Make(4, 4, 8, true);
  DisplaySurface* other = Make(4, 4, 8, true);
  DisplaySurface* mem = Make(4, 4, 8, false);

  // With 0 as the second argument the restore that follows succeeds; the calls further down pass 1
  // or 2 to make it fail.
  os_surface_simulate_loss(dev->device_surface, 0);
  ASSERT_TRUE(disp_surface_lock(dev));  // restored, lock retried
  EXPECT_NE(dev->pixels, nullptr);
  EXPECT_EQ(dev->lock_count, 1);
  ASSERT_TRUE(disp_surface_unlock(dev));

  os_surface_simulate_loss(dev->device_surface, 0);
  // Besides testing the fill, this puts the value 3 in the surface that the copies below read.
  EXPECT_TRUE(disp_surface_fill(dev, 3, nullptr));
  os_surface_simulate_loss(dev->device_surface, 0);
  EXPECT_EQ(disp_surface_blit(other, dev, 0, 0, nullptr, 0), 1);
  os_surface_simulate_loss(dev->device_surface, 0);
  EXPECT_EQ(disp_surface_blit(mem, dev, 0, 0, nullptr, 0), 1);
  // Byte 15 is the last of 4 x 4 one-byte pixels, so the 3 from the fill has come all the way
  // through the copy.
  EXPECT_EQ(mem->pixels[15], 3);

  // A restore that fails fails the call and leaves the count alone.
  os_surface_simulate_loss(dev->device_surface, 1);
  EXPECT_FALSE(disp_surface_lock(dev));
  EXPECT_EQ(dev->lock_count, 0);
  os_surface_simulate_loss(dev->device_surface, 1);
  EXPECT_FALSE(disp_surface_fill(dev, 3, nullptr));
  // The lost surface is the source here, and the copy must fail although its destination is
  // intact.
  os_surface_simulate_loss(dev->device_surface, 2);
  EXPECT_EQ(disp_surface_blit(other, dev, 0, 0, nullptr, 0), 0);
}

TEST_F(DisplayBlitTest, DeviceSurfacesNeedTheFullScreenDriver) {
  // SetUp chose driver 1, so this test has to swap it for driver 0 first.
  disp_deselect_driver();
  ASSERT_TRUE(disp_select_driver(0));
  DisplayMode m = Format(4, 4, 8);
  // The Make helper would fail its kind check here, because the request for a device surface falls
  // back to memory instead of failing.
  DisplaySurface* s = disp_surface_create(&m, true, true, nullptr);
  ASSERT_NE(s, nullptr);
  made.push_back(s);
  EXPECT_EQ(s->kind, DISP_SURFACE_MEMORY);
}

TEST_F(DisplayBlitTest, BadFormatsMakeNoSurface) {
  // A zero width, a negative height, an unsupported depth of 12 bits, and a size of 65536 x 65536
  // x 4 = 2^34 bytes, which does not fit in 32 bits.
  for (DisplayMode m : {Format(0, 4, 8), Format(4, -1, 8), Format(4, 4, 12), Format(65536, 65536, 32)}) {
    EXPECT_EQ(disp_surface_create(&m, false, false, nullptr), nullptr);
  }
}

}  // namespace
