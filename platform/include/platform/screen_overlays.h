// Screen colour overlays: colour effects applied to the shown palette.
#pragma once
#include <cstdint>

// The palette upload the overlays show their result through; the display
// manager hands it over once at start-up (the back end's disp_palette_upload).
using ScreenPaletteUpload = bool (*)(const uint8_t* palette);
void ScreenOverlaysSetPaletteService(ScreenPaletteUpload upload);

// Applies every overlay to the shown palette (disp_palette_get) and uploads the
// result; with no overlays the shown palette goes up as it is.
void ScreenOverlaysReapply();
