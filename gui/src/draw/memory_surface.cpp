/*
 * Implements surfaces that hold their pixels in host memory, and the locked drawing they share
 * with DeviceSurface. Drawing works out the visible part of the target, locks the source for its
 * pixels and pitch, passes both canvases to a blit function and unlocks again.
 */
#include <cstring>

#include "gui/surface.h"
#include "platform/runtime.h"

// The canvas is cleared first, so it never keeps values from an earlier lock.
bool Surface::LockCanvas(Canvas* canvas) {
  canvas->surface = this;
  canvas->pixels = nullptr;
  canvas->pitch = 0;
  return Lock(&canvas->pixels, &canvas->pitch);
}

MemorySurface::MemorySurface(int w, int h, int bits_per_pixel) {
  width = static_cast<uint16_t>(w);
  height = static_cast<uint16_t>(h);
  bytesPerPixel = static_cast<unsigned>(bits_per_pixel / 8) & 31u;
  // Rows are padded to a multiple of four bytes: 5 pixels of one byte give a pitch of 8.
  pitch = (width * static_cast<int32_t>(bytesPerPixel) + 3) & ~3;
  const size_t bytes = static_cast<size_t>(height) * static_cast<size_t>(pitch);
  // At least one byte is asked for, so null pixels mean a failed allocation and not an empty
  // surface.
  pixels = static_cast<uint8_t*>(sys_services()->Allocate(bytes ? bytes : 1));
  if (pixels) std::memset(pixels, 0, bytes);
}

MemorySurface* MemorySurface::InitCopyOfRect(Surface* source, const UiRect& area) {
  MemorySurface* copy = new MemorySurface(area.Width(), area.Height(), source->bytesPerPixel * 8);
  Canvas canvas;
  // The negative offset brings the area's top left corner to (0, 0) of the copy.
  if (copy->pixels && copy->LockCanvas(&canvas)) source->DrawTo(&canvas, -area.left, -area.top, nullptr);
  if (copy->pixels) copy->Unlock();
  return copy;
}

MemorySurface::~MemorySurface() { sys_services()->Free(pixels); }

namespace {

// Algorithms of the pixel-buffer kinds: the target's bounds, cut by the clip.
void DrawPixelBuffer(Surface* self, Canvas* target, int x, int y, const UiRect* clip,
                     void (*blit)(const Canvas&, const Canvas&, int, int, const UiRect&)) {
  UiRect r{0, 0, static_cast<int16_t>(target->surface->width), static_cast<int16_t>(target->surface->height)};
  if (clip) r.Intersect(*clip);
  if (r.Width() <= 0 || r.Height() <= 0) return;
  Canvas source{self, nullptr, 0};
  const bool locked = self->Lock(&source.pixels, &source.pitch);
  if (locked && source.pixels) blit(source, *target, x, y, r);
  // Unlocks only after a successful lock, which keeps the count balanced.
  if (locked) self->Unlock();
}

}  // namespace

void MemorySurface::DrawTo(Canvas* target, int x, int y, const UiRect* clip) {
  if (pixels) DrawPixelBuffer(this, target, x, y, clip, BlitCopy);
}
void MemorySurface::DrawBlendedTo(Canvas* target, int x, int y, const UiRect* clip) {
  if (pixels) DrawPixelBuffer(this, target, x, y, clip, BlitBlended);
}

// Succeeds even when the pixels are null, so callers must test the pointer as well.
bool MemorySurface::Lock(uint8_t** out_pixels, int32_t* out_pitch) {
  ++lockCount;
  *out_pixels = pixels;
  *out_pitch = pitch;
  return true;
}

bool MemorySurface::Unlock() {
  --lockCount;
  return true;
}

// DeviceSurface shares the pixel-buffer drawing.
void DeviceSurface::DrawTo(Canvas* target, int x, int y, const UiRect* clip) {
  if (platformSurface) DrawPixelBuffer(this, target, x, y, clip, BlitCopy);
}
void DeviceSurface::DrawBlendedTo(Canvas* target, int x, int y, const UiRect* clip) {
  if (platformSurface) DrawPixelBuffer(this, target, x, y, clip, BlitBlended);
}
