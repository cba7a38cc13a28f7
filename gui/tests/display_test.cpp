// The display manager: dirty rectangles, rectangle helpers, palette and cursor.
#include <cstring>
#include <fstream>
#include <iterator>

#include "display_fixture.h"
#include "g3d/color_map.h"
#include "gui/input_state.h"
#include "platform/cursor.h"
#include "platform/display.h"
#include "platform/display_surface.h"

namespace {

// The list is a ring with `DirtyRectList` as its head, which holds no rectangle. The walk ends on
// coming back to it, so an empty list gives an empty vector.
std::vector<UiRect> DirtyRects() {
  std::vector<UiRect> out;
  for (DirtyRectNode* n = DirtyRectList.next; n != &DirtyRectList; n = n->next) out.push_back(n->rect);
  return out;
}

TEST(DirtyRects, FirstOverlapGrowsAndTheRestAppend) {
  AddDirtyRect({0, 0, 10, 10});
  AddDirtyRect({10, 10, 20, 20});  // edges touching merge
  EXPECT_EQ(DirtyRects(), (std::vector<UiRect>{{0, 0, 20, 20}}));
  DisplayPresent();  // no display: nothing shown, the list stays
  EXPECT_EQ(DirtyRects().size(), 1u);
  // Shrinks the one entry in place, to start the next case from a known list without having to
  // empty it.
  DirtyRectList.next->rect = {0, 0, 10, 10};
  AddDirtyRect({30, 0, 40, 10});
  // Touches both entries, but only the first grows, from 0 to 35. The second stays as it was
  // although the two now overlap, so rectangles in the list may share pixels.
  AddDirtyRect({5, 0, 35, 10});
  EXPECT_EQ(DirtyRects(), (std::vector<UiRect>{{0, 0, 35, 10}, {30, 0, 40, 10}}));
}

TEST(UiRects, IntersectUniteOverlap) {
  UiRect a{0, 0, 10, 10};
  // No common part gives the all-zero rectangle, not one with its edges crossed.
  a.Intersect({20, 20, 30, 30});
  EXPECT_EQ(a, (UiRect{0, 0, 0, 0}));
  // An empty rectangle adds nothing to a union: here the other one is taken whole, and below, {0,
  // 0, 0, 9} of width 0 does not pull the left edge to 0.
  a.Unite({3, 4, 5, 6});
  EXPECT_EQ(a, (UiRect{3, 4, 5, 6}));
  a.Unite({0, 0, 0, 9});
  EXPECT_EQ(a, (UiRect{3, 4, 5, 6}));
  // Sharing an edge at x 5 counts as overlapping, which is what lets touching dirty rectangles
  // merge. A gap of one pixel does not.
  EXPECT_TRUE((UiRect{0, 0, 5, 5}).Overlaps({5, 0, 9, 5}));
  EXPECT_FALSE((UiRect{0, 0, 5, 5}).Overlaps({6, 0, 9, 5}));
}

class DisplayManagerTest : public DisplayTest {
 protected:
  // Copies `w` bytes from each row, with rows `pitch_bytes` apart, as that can be more than the
  // width. The caller must hold the surface's lock.
  static std::vector<uint8_t> Area(const DisplaySurface& s, int x, int y, int w, int h) {
    std::vector<uint8_t> out;
    for (int r = y; r < y + h; ++r) out.insert(out.end(), s.pixels + r * s.format.pitch_bytes + x, s.pixels + r * s.format.pitch_bytes + x + w);
    return out;
  }
  static void FillBack(uint8_t v) { disp_surface_fill(&disp_screen_back, v, nullptr); }
  static uint8_t BackPixel() {
    // A failed lock gives 0, which differs from the 7 the palette test fills with, so it fails
    // there instead of passing unnoticed.
    if (!disp_surface_lock(&disp_screen_back)) return 0;
    const uint8_t v = disp_screen_back.pixels[0];
    disp_surface_unlock(&disp_screen_back);
    return v;
  }
  // Writes a copy of the palette file under another name. An entry is three bytes, counted from
  // byte 64, so entry 9 starts at 64 + 27 = 91. The xor with 0x55 is sure to change its first
  // byte; a negative entry leaves the copy as it was.
  std::string MapCopy(const char* name, int changed_entry) {
    std::ifstream in(std::string(WS_DATA_DIR) + "/palettes/gui.cmp", std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (changed_entry >= 0) bytes[64 + changed_entry * 3] ^= 0x55;
    return WriteFile(name, bytes);
  }
};

TEST_F(DisplayManagerTest, StartsAnEightBitModeWithPaletteCursorAndDepth) {
  ASSERT_NE(BackBufferSurface, nullptr);
  EXPECT_EQ(BackBufferSurface->width, 640);
  EXPECT_EQ(BackBufferSurface->bytesPerPixel, 1u);
  ASSERT_NE(DepthSurface, nullptr);
  EXPECT_EQ(DepthSurface->format.bits_per_pixel, 16);
  ASSERT_NE(DisplayColorMap(), nullptr);
  EXPECT_EQ(g3d_current_shade_map, DisplayColorMap());
  const uint8_t* p = DisplayColorMap()->palette;
  // The or of the three components is 0 only if each of them is, so entry 0 is black.
  EXPECT_EQ(p[0] | p[1] | p[2], 0);
  EXPECT_EQ(p[PaletteWhiteIndex * 3], 255);
  EXPECT_EQ(p[PaletteWhiteIndex * 3 + 1], 255);
  // Black for drawing is looked for among entries 1 to 254, so its index is neither 0 nor 255.
  EXPECT_GE(PaletteBlackIndex, 1);
  EXPECT_LE(PaletteBlackIndex, 254);
  EXPECT_GT(p[PaletteGreenIndex * 3 + 1], 150);
  EXPECT_EQ(CurrentCursorShape(), 1);
  EXPECT_NE(GetCursorImage(1), nullptr);
}

TEST_F(DisplayManagerTest, PaletteLoads) {
  ColorMap* first = DisplayColorMap();
  // The name matches the current map in spite of its capitals. The unchanged pointer shows that
  // nothing was loaded.
  EXPECT_TRUE(DisplayLoadPalette("GUI.CMP"));  // already current: not reloaded
  EXPECT_EQ(DisplayColorMap(), first);
  // The same entries 1..254: no black frame over the picture.
  FillBack(7);
  // Entry 0 differs in this copy, but it lies outside 1 to 254, so the map is replaced while the
  // picture stays.
  EXPECT_TRUE(DisplayLoadPalette(MapCopy("same.cmp", 0).c_str()));
  EXPECT_NE(DisplayColorMap(), first);
  EXPECT_EQ(BackPixel(), 7);
  // A changed entry: the old picture is blacked out first.
  EXPECT_TRUE(DisplayLoadPalette(MapCopy("other.cmp", 9).c_str()));
  EXPECT_EQ(BackPixel(), PaletteBlackIndex);
  // A map that does not load keeps the old one.
  ColorMap* kept = DisplayColorMap();
  // Reports success even though no such file exists, so callers cannot learn from the result that
  // the old map is still in use.
  EXPECT_TRUE(DisplayLoadPalette("missing.cmp"));
  EXPECT_EQ(DisplayColorMap(), kept);
}

TEST_F(DisplayManagerTest, CursorShapes) {
  SetCursorShape(2);
  EXPECT_EQ(CurrentCursorShape(), 2);
  // 14 is one past the last shape used below, and 259 has 3 in its low byte, so it would pass as a
  // valid shape if cut to eight bits. A refused number leaves shape 2 in place.
  for (int32_t bad : {14, 259, -1}) {
    SetCursorShape(bad);
    EXPECT_EQ(CurrentCursorShape(), 2) << bad;
    EXPECT_EQ(GetCursorImage(bad), nullptr) << bad;
  }
  SetCursorShape(0);
  EXPECT_LT(PlatformShowCursor(true), 1);  // was hidden (negative) before this raise
  // Takes back the raise made for the check, since the platform counts shows and hides.
  PlatformShowCursor(false);
  for (int32_t n = 1; n < kCursorShapeCount; ++n) EXPECT_NE(GetCursorImage(n), nullptr) << n;
  EXPECT_GT(GetCursorImage(13)->width, 32);
}

TEST_F(DisplayManagerTest, FullScreenPresentDrawsTheCursorAtItsHotspotAndLeavesNoTrail) {
  if (disp_screen_front.kind != DISP_SURFACE_DEVICE) GTEST_SKIP() << "no full-screen driver here";
  SetCursorShape(5);  // hot spot (20, 26)
  FillBack(3);
  // With the pointer in the corner, image pixel (20, 26) lands on screen pixel (0, 0). Of a 32 by
  // 32 image that leaves 12 columns and 6 rows in view, the part compared below.
  PointerPosition = {0, 0};
  DisplayPresent();
  // Only the image's part from (20, 26) on shows, the hot spot pixel at the corner.
  auto* image = dynamic_cast<MemorySurface*>(GetCursorImage(5));
  ASSERT_NE(image, nullptr);
  ASSERT_TRUE(disp_surface_lock(&disp_screen_front));
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 12; ++x) {
      const uint8_t drawn = image->pixels[(26 + y) * image->pitch + 20 + x];
      // An image pixel of 0 is transparent, so the background 3 must show through there.
      EXPECT_EQ(disp_screen_front.pixels[y * disp_screen_front.format.pitch_bytes + x], drawn ? drawn : 3) << x << "," << y;
    }
  // Makes sure the hot spot pixel is a drawn one; a blank corner would let the comparison above
  // pass with no cursor at all.
  EXPECT_NE(image->pixels[26 * image->pitch + 20], 0);
  disp_surface_unlock(&disp_screen_front);
  ASSERT_TRUE(disp_surface_lock(&disp_screen_back));
  EXPECT_EQ(Area(disp_screen_back, 0, 0, 32, 32), std::vector<uint8_t>(32 * 32, 3));  // restored under it
  disp_surface_unlock(&disp_screen_back);
  // Moves the pointer well away, so the corner must be repainted from the back buffer, which no
  // longer holds the cursor.
  PointerPosition = {300, 200};
  DisplayPresent();
  ASSERT_TRUE(disp_surface_lock(&disp_screen_front));
  EXPECT_EQ(Area(disp_screen_front, 0, 0, 12, 6), std::vector<uint8_t>(12 * 6, 3));  // no trail
  disp_surface_unlock(&disp_screen_front);
}

}  // namespace
