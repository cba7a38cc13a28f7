#include "platform/screen_overlays.h"

#include "platform/display.h"

namespace {
ScreenPaletteUpload palette_upload = nullptr;
}

void ScreenOverlaysSetPaletteService(ScreenPaletteUpload upload) { palette_upload = upload; }

void ScreenOverlaysReapply() {
  if (palette_upload) palette_upload(disp_palette_get());
}
