// texpack: builds a texture-set file (docs/formats/texture-set.md) from a
// texture description (docs/formats/texture-description.md): 8-bit BMP images
// or built-in procedural patterns, quantised to the description's palette.
//
//   texpack DESCRIPTION OUT.tex
#include <cstdio>
#include <string>
#include <vector>

#include "g3d/texture_set.h"
#include "texture_description.h"
#include "texture_image.h"
#include "tools/arguments.h"
#include "tools/le_writer.h"

namespace {

// Writes in a fixed order: header, frame records, images with their levels, then the optional
// palette. Frames refer to images by position, so images must be in the order the description
// numbered them.
void WriteSet(const TextureDescription& d, const std::vector<PackedImage>& images, LeWriter* out) {
  out->Raw(G3D_TEXSET_SIGNATURE, 4);
  out->U32(G3D_TEXSET_VERSION);
  out->U32((d.embed_palette ? G3D_TEXSET_PALETTE : 0u) | (d.uvs ? G3D_TEXSET_UVS : 0u));
  out->U32(uint32_t(d.frames.size()));
  out->U32(uint32_t(images.size()));
  out->U32(0);  // palettised
  out->U32(8);  // bits per pixel
  out->Zeros(12 * 4);
  for (const FrameEntry& f : d.frames) {
    bool has_image = f.image >= 0;
    int colour = has_image ? images[size_t(f.image)].mean_colour : f.colour;
    // A colour given on the frame line wins over the image's mean. An image frame without one
    // keeps the mean, and a solid frame has only its own.
    if (f.colour >= 0) colour = f.colour;
    out->U32(has_image ? G3D_FRAME_IMAGE : 0u);
    out->U32(uint32_t(colour));
    out->Zeros(16);
    // Records differ in length: an image frame carries 16 more bytes than a solid one, so a reader
    // needs the flag written first to find the next record.
    if (has_image) {
      out->Zeros(12);
      out->U32(uint32_t(f.image));
    }
  }
  for (const PackedImage& image : images) {
    out->U32(uint32_t(image.width));
    out->U32(uint32_t(image.height));
    out->U32(image.keyed ? G3D_IMAGE_KEYED : 0u);
    out->U32(0);
    out->U32(0);  // colour key: texel value 0
    out->U32(uint32_t(image.levels.size()));
    for (const std::vector<uint8_t>& level : image.levels) out->Raw(level.data(), level.size());
  }
  // The palette is 256 entries of three bytes, and the header flag written above tells whether it
  // is there.
  if (d.embed_palette) {
    uint8_t bytes[768];
    d.palette.ToBytes(bytes);
    out->Raw(bytes, sizeof(bytes));
  }
}

}  // namespace

int main(int argc, char** argv) {
  SplitCommandLine args;
  if (!tools::SplitArguments("texpack", argc, argv, {}, &args) || args.files.size() != 2) {
    std::fprintf(stderr, "usage: texpack DESCRIPTION OUT.tex\n");
    return 2;
  }
  TextureDescription description;
  std::string error;
  if (!ReadTextureDescription(args.files[0], &description, &error)) {
    std::fprintf(stderr, "texpack: %s\n", error.c_str());
    return 1;
  }
  std::vector<PackedImage> images;
  // Built in description order, because FrameEntry::image is an index into that list.
  for (const ImageEntry& desc : description.images) {
    PackedImage image;
    // The first image that fails ends the run before the output is written, so a bad description
    // leaves any earlier output file as it was.
    if (!BuildImage(desc, description.palette, &image, &error)) {
      std::fprintf(stderr, "texpack: %s\n", error.c_str());
      return 1;
    }
    images.push_back(std::move(image));
  }
  LeWriter out;
  WriteSet(description, images, &out);
  if (!WriteFileBytes(args.files[1].c_str(), out.bytes, &error)) {
    std::fprintf(stderr, "texpack: %s\n", error.c_str());
    return 1;
  }
  return 0;
}
