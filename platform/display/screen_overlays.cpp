/*
 * Keeps a fixed pool of colour overlays and runs a 256-colour palette through those in use, in
 * slot order, each working on the result of the one before. Callers hold an overlay by its slot
 * index. The finished palette goes to an upload function that has to be registered first; until
 * then applying does nothing.
 */
#include "platform/screen_overlays.h"

#include <algorithm>
#include <cmath>

#include "platform/display.h"
#include "platform/rounding.h"

namespace {

struct Slot {
  int32_t kind;  // 0: free
  ScreenOverlay values;
};

Slot pool[kScreenOverlayCount];
ScreenPaletteUpload palette_upload = nullptr;

// Turns a handle into its slot, or null when it is out of range or free. A freed index can be
// handed out again, so an old handle may then reach a newer overlay.
Slot* slot(int32_t handle) {
  if (handle < 0 || handle >= kScreenOverlayCount || pool[handle].kind == 0) return nullptr;
  return &pool[handle];
}

float unit(float v) { return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f; }

float channel(const Slot& s, int c, float v) {
  float level = unit(s.values.levels[c]);
  // Kind 1 moves the value towards 255, the other kind towards 0. With v = 100 and level 0.5 that
  // gives 177.5 or 50; a colour of 10 and a fade of 0.5 then turn 177.5 into 93.75.
  v = s.kind == 1 ? v + (255.0f - v) * level : v * (1.0f - level);
  v += static_cast<float>(s.values.color[c]);
  v = std::clamp(v, 0.0f, 255.0f);
  return v * (std::isfinite(s.values.fade) ? std::clamp(s.values.fade, 0.0f, 1.0f) : 1.0f);
}

}  // namespace

void screen_overlays_prepare() {
  for (Slot& s : pool) s = {};
}

int32_t screen_overlay_create(int32_t kind) {
  if (kind != 1 && kind != 2) return -1;
  for (int32_t h = 0; h < kScreenOverlayCount; ++h) {
    if (pool[h].kind != 0) continue;
    pool[h].kind = kind;
    // A free slot is all zeros, and a fade of 0 would turn the whole palette black; clearing sets
    // the fade to 1, so a new overlay changes nothing.
    screen_overlay_clear(&pool[h].values);
    return h;
  }
  return -1;
}

void screen_overlay_free(int32_t handle) {
  if (Slot* s = slot(handle)) *s = {};
}

ScreenOverlay* screen_overlay_values(int32_t handle) {
  Slot* s = slot(handle);
  return s ? &s->values : nullptr;
}

void screen_overlay_set(int32_t handle, const float levels[3], const int32_t color[3], float fade) {
  Slot* s = slot(handle);
  if (!s) return;
  for (int c = 0; c < 3; ++c) {
    s->values.levels[c] = levels[c];
    s->values.color[c] = color[c];
  }
  s->values.fade = fade;
}

void screen_overlay_clear(ScreenOverlay* overlay) {
  if (!overlay) return;
  *overlay = {{0.0f, 0.0f, 0.0f}, {0, 0, 0}, 1.0f};
}

void screen_overlays_transform(const uint8_t* palette, uint8_t* out) {
  for (int i = 0; i < 768; ++i) {
    float v = palette[i];
    for (const Slot& s : pool)
      if (s.kind != 0) v = channel(s, i % 3, v);
    out[i] = static_cast<uint8_t>(rnd_nearest(v));
  }
}

int32_t ScreenOverlayCreate(int32_t kind) { return screen_overlay_create(kind); }

void ScreenOverlaySetLevel(int32_t id, float level) {
  // The level lands in the fade, which scales all three channels, and not in the per-channel
  // levels.
  if (ScreenOverlay* o = screen_overlay_values(id)) o->fade = level;
}

void ScreenOverlayRemove(int32_t id) { screen_overlay_free(id); }

void ScreenOverlaysSetPaletteService(ScreenPaletteUpload upload) { palette_upload = upload; }

void ScreenOverlaysApply(const uint8_t* palette) {
  if (!palette_upload || !palette) return;
  // The result goes into a local buffer, so the caller's palette keeps its values.
  uint8_t shown[768];
  screen_overlays_transform(palette, shown);
  palette_upload(shown);
}

void ScreenOverlaysReapply() { ScreenOverlaysApply(disp_palette_get()); }
