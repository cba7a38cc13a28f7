// Screen colour overlays: colour effects applied to the shown palette. One pool
// serves the engine (the 3D library's overlay, damage flashes) and the host
// (fades of the title and game screens). Handle -1 means none: every call given
// it does nothing. Main thread only.
#pragma once
#include <cstdint>

// Per channel (red, green, blue), for a palette value v in 0..255: a kind-1
// overlay moves v toward white by its level (v + (255 - v) * level), a kind-2
// overlay scales it toward black (v * (1 - level)); then the colour is added and
// the fade scales the result (1 leaves it, 0 gives black). Levels and the fade
// are used within 0..1. Cleared values: levels 0, colour 0, fade 1.
struct ScreenOverlay {
  float levels[3];
  int32_t color[3];
  float fade;
};

inline constexpr int32_t kScreenOverlayCount = 16;

// Frees every overlay.
void screen_overlays_prepare();
// A new overlay of kind 1 or 2 with cleared values, or -1 (other kind, pool full).
int32_t screen_overlay_create(int32_t kind);
void screen_overlay_free(int32_t handle);
// The overlay's values, or null for a handle that holds none.
ScreenOverlay* screen_overlay_values(int32_t handle);
void screen_overlay_set(int32_t handle, const float levels[3], const int32_t color[3], float fade);
// Clears a record's values.
void screen_overlay_clear(ScreenOverlay* overlay);
// Transforms one 768-byte palette through every overlay, in handle order.
void screen_overlays_transform(const uint8_t* palette, uint8_t* out);

// The host's names for the same pool.
int32_t ScreenOverlayCreate(int32_t kind);
// The fade: level 1 leaves the shown colours as they are, 0 gives black.
void ScreenOverlaySetLevel(int32_t id, float level);
void ScreenOverlayRemove(int32_t id);

// The palette upload the overlays show their result through; the display
// manager hands it over once at start-up (the back end's disp_palette_upload).
using ScreenPaletteUpload = bool (*)(const uint8_t* palette);
void ScreenOverlaysSetPaletteService(ScreenPaletteUpload upload);

// Transforms `palette` (768 bytes, left as it is) through every overlay and
// uploads the result; with no overlays the palette goes up unchanged.
void ScreenOverlaysApply(const uint8_t* palette);
// The same for the shown palette (disp_palette_get), after a resume.
void ScreenOverlaysReapply();
