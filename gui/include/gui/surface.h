// Images and drawing targets of the 2D layer: 8-bit palette or 16-bit display
// pixels, in memory, on the display back end, or as RLE8 runs drawn straight
// from the file's coding. Main thread only.
#pragma once
#include <cstddef>
#include <cstdint>

#include "gui/ui_rect.h"

struct DisplaySurface;
class Surface;

// A locked surface: valid until the surface is unlocked. Pixel (x, y) lies at
// pixels + y x pitch + x x bytes per pixel.
struct Canvas {
  Surface* surface;
  uint8_t* pixels;
  int32_t pitch;
};

// The blend table of the 3D library's current colour map, read when drawing;
// null when none is loaded (blended drawing then copies plainly).
const uint8_t* BlendTable();

class Surface {
 public:
  uint16_t width = 0;
  uint16_t height = 0;
  unsigned bytesPerPixel : 5 = 0;  // 1 or 2
  int32_t lockCount = 0;

  virtual ~Surface() = default;
  // Draws the whole surface with its top-left pixel at (x, y), clipped to the
  // target's bounds and to `clip` when given.
  virtual void DrawTo(Canvas* target, int x, int y, const UiRect* clip) = 0;
  // The same through the blend table; the base draws plainly.
  virtual void DrawBlendedTo(Canvas* target, int x, int y, const UiRect* clip) { DrawTo(target, x, y, clip); }
  virtual bool Lock(uint8_t** pixels, int32_t* pitch) = 0;
  virtual bool Unlock() = 0;

  // Lock into a canvas: the lock's answer; pixels may still be null (draw nothing).
  bool LockCanvas(Canvas* canvas);
};

class MemorySurface : public Surface {
 public:
  uint8_t* pixels = nullptr;  // height x pitch bytes, zeroed; null when not obtained
  int32_t pitch = 0;          // width x bytes per pixel rounded up to 4

  MemorySurface(int width, int height, int bits_per_pixel);
  // A copy of `area` of the source (0 where the area lies outside it); also how
  // an RleSurface is expanded.
  static MemorySurface* InitCopyOfRect(Surface* source, const UiRect& area);
  ~MemorySurface() override;
  void DrawTo(Canvas* target, int x, int y, const UiRect* clip) override;
  void DrawBlendedTo(Canvas* target, int x, int y, const UiRect* clip) override;
  bool Lock(uint8_t** out_pixels, int32_t* out_pitch) override;
  bool Unlock() override;
};

class DeviceSurface : public Surface {
 public:
  bool ownsPlatformSurface = false;
  DisplaySurface* platformSurface = nullptr;

  // Wraps a surface it does not own.
  explicit DeviceSurface(DisplaySurface* surface);
  // A new platform surface of the display's format with the source's size at
  // `bits_per_pixel`, the source drawn into it; holds no platform surface when
  // that could not be made.
  static DeviceSurface* InitConvertedCopy(Surface* source, int bits_per_pixel);
  ~DeviceSurface() override;
  void DrawTo(Canvas* target, int x, int y, const UiRect* clip) override;
  void DrawBlendedTo(Canvas* target, int x, int y, const UiRect* clip) override;
  bool Lock(uint8_t** out_pixels, int32_t* out_pitch) override;
  bool Unlock() override;

 private:
  DeviceSurface() = default;
};

// An 8-bit image held as the RLE8 data of its file, bottom row first.
class RleSurface : public Surface {
 public:
  uint8_t* runs = nullptr;  // owned, from the host services' Allocate
  size_t runsSize = 0;      // the block's size: no reader passes it

  RleSurface(int width, int height, uint8_t* block, size_t block_size);
  ~RleSurface() override;
  void DrawTo(Canvas* target, int x, int y, const UiRect* clip) override;
  void DrawBlendedTo(Canvas* target, int x, int y, const UiRect* clip) override;
  // Never called; they hand out nothing.
  bool Lock(uint8_t** out_pixels, int32_t* out_pitch) override;
  bool Unlock() override;

 private:
  void Draw(Canvas* target, int x, int y, const UiRect* clip, bool blended);
};

// The clipping step of the blits: false when nothing is drawn; otherwise the
// target rectangle [dx0, dx1) x [dy0, dy1) and the source's first pixel.
bool ClipBlit(const Canvas& source, const Canvas& target, int x, int y, const UiRect& clip, int* dx0, int* dy0,
              int* dx1, int* dy1, int* sx, int* sy);
// Copy the whole source to (x, y) of the target within `clip`, which must lie
// within the target's bounds. Plain; blended (8-bit: each target pixel t becomes
// BlendTable[t x 256 + s]); transparent (8-bit: source 0 leaves the target).
// 16-bit pairs copy plainly; other pairs draw nothing.
void BlitCopy(const Canvas& source, const Canvas& target, int x, int y, const UiRect& clip);
void BlitBlended(const Canvas& source, const Canvas& target, int x, int y, const UiRect& clip);
void BlitTransparent(const Canvas& source, const Canvas& target, int x, int y, const UiRect& clip);
