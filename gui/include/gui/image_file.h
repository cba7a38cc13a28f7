// Pictures of the 2D layer: 8-bit BMP files, plain or RLE8, read without their
// colour table (every picture uses the display palette). The caller owns the
// surface and deletes it through its virtual destructor.
#pragma once
#include "gui/surface.h"

// For drawing: RLE8 files stay compressed; on a display deeper than 8 bits as
// LoadImageUnpacked.
Surface* LoadImage(const char* name);
// Pixels that can be read: RLE8 expanded into a MemorySurface; on a deeper
// display a DeviceSurface of the display's depth.
Surface* LoadImageUnpacked(const char* name);
// Null for a null or empty name or an extension other than bmp or dib (any case).
Surface* LoadImageFile(const char* name, bool unpacked);
// Null after a diagnostic naming the file for anything it refuses: a bad
// header, not 8 bits in one plane, a side of 0 or above 4096, a top-down RLE8
// image, another compression, RLE data past the end of the file or cut short.
// A short read of plain rows leaves the unread rows 0.
Surface* ReadBmp(const char* name, bool unpacked);
