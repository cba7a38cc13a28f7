/*
 * Reacts to window messages for the whole program: it pauses and resumes the scenes as the program
 * loses and gains the focus, steps the brightness on F11 and saves a screenshot on F12. The
 * brightness step and the next screenshot number are kept in app_state. Screenshots go into a
 * folder below SecondPath.
 */
#include <cstdio>
#include <string>

#include "src/app_state.h"
#include "game/app.h"
#include "gui/display_manager.h"
#include "gui/scene.h"
#include "platform/bmp.h"
#include "platform/debug_trace.h"
#include "platform/display.h"
#include "platform/file_kinds.h"
#include "platform/screen_overlays.h"
#include "platform/window_messages.h"

namespace {

constexpr int32_t kLastScreenshot = 999;

// Number 7 gives "shot007.bmp".
std::string ScreenshotName(int32_t n) {
  char name[32];
  std::snprintf(name, sizeof name, "shot%03d.bmp", static_cast<int>(n));
  return std::string(SecondPath.text ? SecondPath.text : "") + "screenshots/" + name;
}

// The back buffer with the shown (brightened) palette.
void SaveScreenshot() {
  AppState& s = app_state;
  if (!disp_current_mode() || s.screenshotCounter > kLastScreenshot) {
    DebugTrace("screenshot: no number left");
    return;
  }
  std::string folder = std::string(SecondPath.text ? SecondPath.text : "") + "screenshots";
  MakeDirectory(folder.c_str());
  std::string name;
  // The counter moves past each name tried, so the next screenshot goes on from there instead of
  // searching from 0 again.
  do {
    name = ScreenshotName(s.screenshotCounter);
    ++s.screenshotCounter;
  } while (FileCanBeOpened(name.c_str()) && s.screenshotCounter <= kLastScreenshot);
  // The loop also ends when the numbers run out, so the last name is tested again to keep from
  // overwriting an existing file.
  if (FileCanBeOpened(name.c_str())) {
    DebugTrace("screenshot: every number up to %d is taken", kLastScreenshot);
    return;
  }
  if (!disp_surface_lock(&disp_screen_back)) return;
  const DisplayFormat& f = disp_screen_back.format;
  std::vector<uint8_t> bytes;
  // Only 8-bit buffers are encoded; another depth leaves the bytes empty and ends in the failure
  // message. The file is written after the unlock, so the surface is not held during disk work.
  if (f.bits_per_pixel == 8)
    bytes = bmp_encode_indexed({f.width, f.height, disp_screen_back.pixels, f.pitch_bytes, disp_palette_get(), 256}, false);
  disp_surface_unlock(&disp_screen_back);
  if (bytes.empty() || !bmp_save_file(name.c_str(), bytes))
    DebugTrace("%s: the screenshot could not be written", name.c_str());
  else
    DebugTrace("%s: screenshot saved", name.c_str());
}

}  // namespace

int32_t AppMessageHook(PlatformWindow, uint32_t message, uint32_t wparam, int32_t lparam, int32_t*) {
  AppState& s = app_state;
  if (message == WM_ACTIVATEAPP) {
    if (wparam) {
      AddDirtyRect(DisplayArea());
      SceneManagerResume();
    } else {
      SceneManagerPause();
    }
  } else if (message == WM_KEYDOWN && wparam == VK_F11) {
    // Adds the key's repeat count and wraps within 0 to 9: step 8 with 3 repeats gives 1.
    s.brightnessStep = (s.brightnessStep + MessageRepeatCount(lparam)) % 10;
    DisplaySetBrightness(s.brightnessStep);
    ScreenOverlaysReapply();
  } else if (message == WM_KEYDOWN && wparam == VK_F12) {
    SaveScreenshot();
  }
  return 0;
}
