// The workshop's frames: brightness, focus, screenshots.
#include <fstream>
#include <iterator>

#include "g3d/color_map.h"
#include "game_fixture.h"
#include "gui/display_manager.h"
#include "gui/input_state.h"
#include "game/gallery_screen.h"
#include "game/part_type.h"
#include "game/texture_cache.h"
#include "game/workshop_screen.h"
#include "gui/buttons.h"
#include "gui/widget.h"
#include "media/sound_manager.h"
#include "platform/bmp.h"
#include "platform/display.h"
#include "platform/window_messages.h"

namespace {

// A file that cannot be opened gives an empty vector, not an error.
std::vector<uint8_t> ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

TEST_F(GameRun, HeadlessRunStartsAndEnds) { EXPECT_EQ(Run(5), 0); }

// The boot scene starts the texture cache and the catalogue, then the workshop
// is shown after the setup flow; at the end both are gone.
TEST_F(GameRun, TheWorkshopComesUpWithTheCatalogue) {
  gallery = false;
  std::vector<bool> workshop;
  int32_t types = 0;
  bool cache = false;
  on_tick = [&] {
    // Called on every tick, so the setup flow is answered whenever it comes up.
    AnswerSetupFlow();
    workshop.push_back(dynamic_cast<WorkshopScreen*>(SceneCurrent()) != nullptr);
    // Sampled while running, because the shutdown inside Run empties the catalogue and removes the
    // cache, as the last two checks expect.
    types = gPartCatalogue.count;
    cache = gTextureCache != nullptr;
  };
  ASSERT_EQ(Run(60), 0);
  ASSERT_GE(workshop.size(), 5u);
  // Only the last frame has to be the workshop; earlier ones may belong to the boot scene or the
  // setup flow.
  EXPECT_TRUE(workshop.back());
  EXPECT_EQ(types, 32);
  EXPECT_TRUE(cache);
  EXPECT_EQ(gPartCatalogue.count, 0);
  EXPECT_EQ(gTextureCache, nullptr);
}

TEST_F(GameRun, F11StepsTheBrightnessByTheRepeatCount) {
  HeadlessQueueKey(3, VK_F11, 0, 8);
  HeadlessQueueKey(5, VK_F11, 0, 3);
  std::vector<int32_t> steps;
  on_tick = [&] { steps.push_back(AppBrightnessStep()); };
  ASSERT_EQ(Run(6), 0);
  ASSERT_GE(steps.size(), 5u);
  // Frames count from 1 and the vector from 0, so index 2 is frame 3, where the first key arrives.
  EXPECT_EQ(steps[2], 8);
  // The repeat counts 8 and 3 add up to 11, which is expected to wrap round to 1 instead of
  // stopping at a top step.
  EXPECT_EQ(steps.back(), 1);
}

TEST_F(GameRun, FocusLossPausesAndGainResumesWithTheWholeDisplayDirty) {
  // Frames 1 and 2 end the two start-up movies (no files yet), frame 4 switches
  // from the boot scene to the gallery; the focus changes after it.
  HeadlessQueueFocus(7, false);
  HeadlessQueueFocus(9, true);
  std::vector<int> paused;
  std::vector<bool> whole_dirty;
  on_tick = [&] {
    // With no current scene -1 is recorded, which cannot be mistaken for a paused or running one.
    paused.push_back(SceneCurrent() ? SceneCurrent()->paused : -1);
    bool whole = false;
    // The list is circular and its head holds no rectangle, so the walk ends on coming back to the
    // head.
    for (DirtyRectNode* n = DirtyRectList.next; n != &DirtyRectList; n = n->next)
      whole = whole || n->rect == UiRect{0, 0, 640, 480};
    whole_dirty.push_back(whole);
  };
  ASSERT_EQ(Run(10), 0);
  ASSERT_EQ(paused.size(), 10u);
  // Index 5 is frame 6, still running. Focus goes in frame 7 and returns in frame 9, so indices 6
  // and 7 are paused and index 8 runs again.
  EXPECT_EQ(paused[5], 0);
  EXPECT_EQ(paused[6], 1);
  EXPECT_EQ(paused[7], 1);
  EXPECT_EQ(paused[8], 0);
  EXPECT_TRUE(whole_dirty[8]);
}

TEST_F(GameRun, F12SavesTheNextFreeNumberWithTheShownPalette) {
  std::filesystem::create_directories(user + "/screenshots");
  // Numbers 000 to 004 are taken, so the two F12 presses must save 005 and 006 and leave the
  // counter at 7.
  for (int i = 0; i < 5; ++i) std::ofstream(user + "/screenshots/shot00" + std::to_string(i) + ".bmp") << "x";
  HeadlessQueueKey(3, VK_F11, 0, 1);  // a brighter palette than the source
  HeadlessQueueKey(4, VK_F12);
  HeadlessQueueKey(5, VK_F12);
  std::vector<uint8_t> back, shown, source;
  std::vector<int32_t> counters;
  on_tick = [&] {
    counters.push_back(AppScreenshotCounter());
    if (counters.size() != 4) return;  // the frame of the first F12: nothing drawn since
    ASSERT_TRUE(disp_surface_lock(&disp_screen_back));
    // Copied row by row, because the pitch may be wider than the 640 visible pixels.
    for (int y = 0; y < 480; ++y)
      back.insert(back.end(), disp_screen_back.pixels + y * disp_screen_back.format.pitch_bytes,
                  disp_screen_back.pixels + y * disp_screen_back.format.pitch_bytes + 640);
    disp_surface_unlock(&disp_screen_back);
    // 768 bytes are 256 colours of three components. Both palettes are copied here, while the
    // display still exists.
    shown.assign(disp_palette_get(), disp_palette_get() + 768);
    source.assign(DisplayColorMap()->palette, DisplayColorMap()->palette + 768);
  };
  ASSERT_EQ(Run(6), 0);
  EXPECT_EQ(counters.back(), 7);
  const std::vector<uint8_t> file = ReadAll(user + "/screenshots/shot005.bmp");
  BmpIndexedImage image;
  std::string why;
  ASSERT_TRUE(bmp_decode_indexed(file.data(), file.size(), &image, &why)) << why;
  EXPECT_EQ(image.width, 640);
  EXPECT_EQ(image.pixels, back);
  EXPECT_EQ(std::vector<uint8_t>(image.palette, image.palette + 768), shown);
  // If the two palettes were equal, the check above could not tell which of them was saved.
  EXPECT_NE(shown, source);
  EXPECT_TRUE(std::filesystem::exists(user + "/screenshots/shot006.bmp"));
  EXPECT_FALSE(std::filesystem::exists(user + "/screenshots/shot007.bmp"));
}

TEST_F(GameRun, F12WithEveryNumberTakenWritesNothing) {
  std::filesystem::create_directories(user + "/screenshots");
  char name[32];
  // Three digits give 000 to 999, so these files use up every number.
  for (int i = 0; i < 1000; ++i) {
    std::snprintf(name, sizeof name, "/screenshots/shot%03d.bmp", i);
    std::ofstream(user + name) << "x";
  }
  HeadlessQueueKey(3, VK_F12);
  HeadlessQueueKey(4, VK_F12);
  ASSERT_EQ(Run(5), 0);
  size_t count = 0;
  for (const auto& entry : std::filesystem::directory_iterator(user + "/screenshots")) {
    ++count;
    // Each file was made with the single byte "x", so a larger size would show an overwritten
    // file; the count below would show an added one.
    EXPECT_EQ(entry.file_size(), 1u) << entry.path();
  }
  EXPECT_EQ(count, 1000u);
}

TEST_F(GameRun, TheBootSceneShowsTheGalleryWherePressesToggleAndEscapeEnds) {
  // The gallery's toggle button covers (320, 240).
  HeadlessQueueButton(6, HeadlessButton::kLeft, true, 320, 240);
  // Press and release are queued for the same frame and must still toggle the button once.
  HeadlessQueueButton(6, HeadlessButton::kLeft, false, 320, 240);
  HeadlessQueueKey(10, VK_ESCAPE);
  int frames = 0;
  bool toggled = false;
  bool gallery = false;
  on_tick = [&] {
    ++frames;
    auto* screen = dynamic_cast<GalleryScreen*>(RootWidget);
    // Until the gallery is the root there is nothing to inspect, though the frame has been
    // counted.
    if (!screen) return;
    gallery = true;
    for (Widget* w : screen->children.children)
      if (auto* b = dynamic_cast<PushButton*>(w); b && b->toggle) toggled = b->pressedLook;
    EXPECT_NE(GlobalStringTable, nullptr);
    EXPECT_NE(TheSoundManager, nullptr);
  };
  ASSERT_EQ(Run(60), 0);
  EXPECT_TRUE(gallery);
  EXPECT_TRUE(toggled);
  // Escape in frame 10 must end the run long before the 60 frames asked for.
  EXPECT_LT(frames, 14);
  EXPECT_EQ(TheSoundManager, nullptr);
  EXPECT_EQ(GlobalStringTable, nullptr);
}

}  // namespace

namespace {

// The software cursor follows pointer moves between presents without leaving a
// copy of itself on the front surface.
TEST_F(GameRun, PointerMovesLeaveNoCursorTrail) {
  // Both moves fall in one frame: the cursor drawn at the first point must be gone once it reaches
  // the second.
  HeadlessQueueMouseMove(4, 100, 100);
  HeadlessQueueMouseMove(4, 300, 300);
  std::vector<uint8_t> front_old, back_old, front_new, back_new;
  int ticks = 0;
  // Appends a block 12 pixels wide and 19 high, one byte per pixel. A failed lock leaves the
  // vector empty.
  auto area = [](DisplaySurface& s, int x, int y, std::vector<uint8_t>* out) {
    if (!disp_surface_lock(&s)) return;
    for (int r = y; r < y + 19; ++r)
      out->insert(out->end(), s.pixels + r * s.format.pitch_bytes + x, s.pixels + r * s.format.pitch_bytes + x + 12);
    disp_surface_unlock(&s);
  };
  bool full_screen = false;
  on_tick = [&] {
    if (++ticks != 4) return;
    full_screen = disp_screen_front.kind == DISP_SURFACE_DEVICE;
    area(disp_screen_front, 100, 100, &front_old);
    area(disp_screen_back, 100, 100, &back_old);
    area(disp_screen_front, 300, 300, &front_new);
    area(disp_screen_back, 300, 300, &back_new);
  };
  ASSERT_EQ(Run(5), 0);
  // The comparison only means something where the program draws its own cursor on a device
  // surface.
  if (!full_screen) GTEST_SKIP() << "the system cursor is used on this display";
  // At the old point front and back agree, so the cursor was erased. At the new point they differ,
  // because the cursor is on the front surface alone.
  EXPECT_EQ(front_old, back_old);
  EXPECT_NE(front_new, back_new);
}

}  // namespace
