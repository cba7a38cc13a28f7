/*
 * Loads BMP images by name and returns them as surfaces suited to the current display depth, or
 * null with a trace message when a name or file is refused. LoadImage and LoadImageUnpacked choose
 * the form, LoadImageFile checks the extension, and ReadBmp opens the file, parses the header and
 * hands over to the plain or the RLE8 reader. The caller owns the surface it gets.
 */
#include <cstring>

#include "gui/image_file.h"
#include "platform/bmp.h"
#include "platform/debug_trace.h"
#include "platform/display.h"
#include "platform/runtime.h"
#include "platform/text_names.h"

namespace {

// Without a current mode the display counts as 8-bit, so images stay unconverted.
int DisplayBits() {
  const DisplayMode* mode = disp_current_mode();
  return mode ? mode->format.bits_per_pixel : 8;
}

// A short read does not fail the load: the rows not reached keep the zeros that the MemorySurface
// constructor wrote. If its pixels could not be allocated, the surface comes back without any.
MemorySurface* ReadBmpPixels(HostFile file, const BmpHeader& h) {
  HostServices* host = sys_services();
  MemorySurface* surface = new MemorySurface(h.width, h.height, 8);
  Canvas canvas;
  if (!surface->pixels || !surface->LockCanvas(&canvas)) return surface;
  const size_t row = bmp_row_bytes(h.width);
  for (int32_t i = 0; i < h.height; ++i) {
    // Unless top_down is set, the file starts with the bottom row: at height 10 the first row read
    // goes to y 9.
    const int32_t y = h.top_down ? i : h.height - 1 - i;
    if (host->Read(file, canvas.pixels + static_cast<size_t>(y) * canvas.pitch, row) != row) break;
  }
  surface->Unlock();
  return surface;
}

// The RLE8 block, checked against the real file length before it is allocated.
RleSurface* ReadBmpRle8(HostFile file, const BmpHeader& h, const char* name) {
  HostServices* host = sys_services();
  if (host->Seek(file, 0, 2) != 0) return nullptr;
  const long end = host->Tell(file);
  if (end < 0 || static_cast<unsigned long>(end) < h.data_offset) {
    DebugTrace("%s: pixel data offset past the end of the file", name);
    return nullptr;
  }
  const size_t available = static_cast<size_t>(end) - h.data_offset;
  size_t size = h.image_size;
  // A header may leave the image size at zero; the rest of the file by its stated size is used
  // then. The test before the subtraction keeps the unsigned result from wrapping.
  if (size == 0) {
    if (h.file_size < h.data_offset) {
      DebugTrace("%s: file size smaller than the pixel data offset", name);
      return nullptr;
    }
    size = h.file_size - h.data_offset;
  }
  if (size == 0 || size > available) {
    DebugTrace("%s: RLE data of %zu bytes past the end of the file (%zu there)", name, size, available);
    return nullptr;
  }
  if (host->Seek(file, static_cast<long>(h.data_offset), 0) != 0) return nullptr;
  uint8_t* block = static_cast<uint8_t*>(host->Allocate(size));
  if (!block) return nullptr;
  if (host->Read(file, block, size) != size) {
    DebugTrace("%s: RLE data cut short", name);
    host->Free(block);
    return nullptr;
  }
  // The surface takes over the block and frees it in its destructor.
  return new RleSurface(h.width, h.height, block, size);
}

}  // namespace

Surface* ReadBmp(const char* name, bool unpacked) {
  HostServices* host = sys_services();
  HostFile file = host->Open(name, "rb");
  if (!file) {
    DebugTrace("%s: cannot open the image", name);
    return nullptr;
  }
  uint8_t header[kBmpHeaderBytes];
  const size_t got = host->Read(file, header, kBmpFileHeaderBytes) +
                     host->Read(file, header + kBmpFileHeaderBytes, kBmpInfoHeaderBytes);
  BmpHeader h;
  // Serves the short read, where the parser is not called and cannot give a reason.
  const char* why = "file ends inside the header";
  Surface* result = nullptr;
  if (got != kBmpHeaderBytes || !bmp_parse_header(header, BmpInfoRule::kGame, &h, &why)) {
    DebugTrace("%s: %s", name, why);
  } else if (h.compression == kBmpRle8) {
    RleSurface* rle = ReadBmpRle8(file, h, name);
    if (rle && unpacked) {
      // Drawing the RLE image into a fresh surface unpacks it; pixels the codes skip stay zero.
      // The copy holds its own pixels, so the source can go.
      result = MemorySurface::InitCopyOfRect(rle, UiRect{0, 0, static_cast<int16_t>(h.width), static_cast<int16_t>(h.height)});
      delete rle;
    } else {
      result = rle;
    }
  } else if (host->Seek(file, static_cast<long>(h.data_offset), 0) != 0) {
    DebugTrace("%s: cannot seek to the pixel data", name);
  } else {
    result = ReadBmpPixels(file, h);
  }
  host->Close(file);
  return result;
}

Surface* LoadImageFile(const char* name, bool unpacked) {
  if (!name || !*name) return nullptr;
  const char* extension = name;
  FindExtension(&extension);
  if (*extension != '.' || !(TextEqualsNoCase(extension + 1, "bmp") || TextEqualsNoCase(extension + 1, "dib"))) {
    DebugTrace("%s: not a BMP image name", name);
    return nullptr;
  }
  Surface* image = ReadBmp(name, unpacked);
  if (!image) DebugTrace("%s: the image did not load", name);
  return image;
}

// Up to 8 bits an RLE image stays packed; deeper displays need the converted copy.
Surface* LoadImage(const char* name) {
  if (DisplayBits() < 9) return LoadImageFile(name, false);
  return LoadImageUnpacked(name);
}

Surface* LoadImageUnpacked(const char* name) {
  const int bits = DisplayBits();
  if (bits < 9) return LoadImageFile(name, true);
  Surface* image = LoadImageFile(name, false);
  if (!image) return nullptr;
  Surface* converted = DeviceSurface::InitConvertedCopy(image, bits);
  delete image;
  return converted;
}
