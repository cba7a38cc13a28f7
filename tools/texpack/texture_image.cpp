/*
 * Turns one image entry into palette indices for level 0 and then into its smaller levels.
 * BuildImage has two routes: a mask goes through MaskLevel0 and HalveMask, which treat indices as
 * labels, while other images come from LoadBmp or RenderPattern, are matched to the palette and
 * shrink through HalveLevel. Each level is computed from the one before it, so levels are appended
 * strictly in order. In keyed images index 0 is set aside for the key, which is why colour
 * searches for them pass 1 as the last argument.
 */
#include "texture_image.h"

#include <cstdlib>

#include "patterns.h"
#include "platform/rounding.h"
#include "tools/bmp8.h"

namespace {

bool LoadBmp(const ImageEntry& desc, const Palette& palette, std::vector<uint8_t>* level0, std::string* error) {
  Bmp8 bmp;
  if (!ReadBmp8(desc.bmp_path, &bmp, error)) return false;
  if (bmp.width != desc.width || bmp.height != desc.height) {
    *error = desc.where + ": " + desc.bmp_path + " is " + std::to_string(bmp.width) + "x" +
             std::to_string(bmp.height) + ", not the size given";
    return false;
  }
  level0->resize(bmp.pixels.size());
  for (size_t i = 0; i < bmp.pixels.size(); ++i) {
    uint8_t p = bmp.pixels[i];
    // The key is recognised by the BMP's own index, before its palette is consulted, so the colour
    // stored there for index 0 has no effect. In an unkeyed image index 0 is matched like any
    // other.
    if (desc.keyed && p == 0) {
      (*level0)[i] = 0;
      continue;
    }
    const Rgb& c = bmp.palette.colours[p];
    (*level0)[i] = uint8_t(palette.Nearest(c.r, c.g, c.b, desc.keyed ? 1 : 0));
  }
  return true;
}

// The width and height are those of `above`, not of the result. An odd last column or row is
// dropped: from a width of 5 come 2 texels, and column 4 is not read.
std::vector<uint8_t> HalveLevel(const std::vector<uint8_t>& above, int width, int height, bool keyed,
                                const Palette& palette) {
  int w = width / 2, h = height / 2;
  std::vector<uint8_t> level(size_t(w) * size_t(h));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      int keys = 0, opaque = 0, r = 0, g = 0, b = 0;
      for (int dy = 0; dy < 2; ++dy)
        for (int dx = 0; dx < 2; ++dx) {
          uint8_t t = above[size_t(2 * y + dy) * size_t(width) + size_t(2 * x + dx)];
          if (keyed && t == 0) {
            ++keys;
            continue;
          }
          const Rgb& c = palette.colours[t];
          // Colours are summed rather than indices, since neighbouring indices need not be similar
          // colours.
          r += c.r;
          g += c.g;
          b += c.b;
          ++opaque;
        }
      uint8_t& out = level[size_t(y) * size_t(w) + size_t(x)];
      // Past this test at most one texel is key, so `opaque` is 3 or 4 and the divisions below
      // cannot be by zero. Adding half the divisor rounds: reds 10, 11 and 11 sum to 32, and (32 +
      // 1) / 3 gives 11 where plain division gives 10.
      if (keys >= 2) {
        out = 0;
      } else {
        // Integer average rounded to nearest.
        out = uint8_t(palette.Nearest((r + opaque / 2) / opaque, (g + opaque / 2) / opaque,
                                      (b + opaque / 2) / opaque, keyed ? 1 : 0));
      }
    }
  return level;
}

// A mask image's level 0: the BMP's indices as they stand, or horizontal bands
// of the given indices, top first, of equal height (the last takes the rest).
bool MaskLevel0(const ImageEntry& desc, std::vector<uint8_t>* level0, std::string* error) {
  if (desc.pattern == "bmp") {
    Bmp8 bmp;
    if (!ReadBmp8(desc.bmp_path, &bmp, error)) return false;
    if (bmp.width != desc.width || bmp.height != desc.height) {
      *error = desc.where + ": " + desc.bmp_path + " is not the size given";
      return false;
    }
    *level0 = bmp.pixels;
    return true;
  }
  // There must be at least one index and no more indices than rows, or a division by zero follows
  // here or in the loop.
  const int bands = int(desc.args.size()), band_height = desc.height / bands;
  level0->resize(size_t(desc.width) * size_t(desc.height));
  for (int y = 0; y < desc.height; ++y) {
    // With 64 rows and 3 bands the band height is 21; row 63 would fall in band 3 and is held to
    // band 2, which so covers rows 42 to 63.
    const int band = y / band_height < bands ? y / band_height : bands - 1;
    const uint8_t index = uint8_t(std::atoi(desc.args[size_t(band)].c_str()));
    for (int x = 0; x < desc.width; ++x) (*level0)[size_t(y) * size_t(desc.width) + size_t(x)] = index;
  }
  return true;
}

// Level k + 1 of a mask: the most frequent index of each 2x2 block, the
// lowest index on a tie.
std::vector<uint8_t> HalveMask(const std::vector<uint8_t>& above, int width, int height) {
  int w = width / 2, h = height / 2;
  std::vector<uint8_t> level(size_t(w) * size_t(h));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint8_t t[4];
      for (int i = 0; i < 4; ++i) t[i] = above[size_t(2 * y + i / 2) * size_t(width) + size_t(2 * x + i % 2)];
      int best = -1, best_count = 0;
      for (int i = 0; i < 4; ++i) {
        int count = 0;
        for (int j = 0; j < 4; ++j) count += t[j] == t[i];
        // For the block 7, 3, 3, 7 both indices count 2; 7 is taken first, then 3 replaces it as
        // the lower one. The result therefore does not depend on the order of texels in the block.
        if (count > best_count || (count == best_count && t[i] < best)) {
          best = t[i];
          best_count = count;
        }
      }
      level[size_t(y) * size_t(w) + size_t(x)] = uint8_t(best);
    }
  return level;
}

}  // namespace

// Levels are appended to `out`, so it has to arrive without any. On false it may already hold the
// size and the keyed flag.
bool BuildImage(const ImageEntry& desc, const Palette& palette, PackedImage* out, std::string* error) {
  out->width = desc.width;
  out->height = desc.height;
  out->keyed = desc.keyed;
  std::vector<uint8_t> level0;
  if (desc.mask) {
    if (!MaskLevel0(desc, &level0, error)) return false;
    // Mask indices have no meaningful average, so the first texel stands in for the mean.
    out->mean_colour = level0[0];
    out->levels.push_back(level0);
    for (int k = 1; k < desc.levels; ++k)
      out->levels.push_back(HalveMask(out->levels.back(), desc.width >> (k - 1), desc.height >> (k - 1)));
    return true;
  }
  if (desc.pattern == "bmp") {
    if (!LoadBmp(desc, palette, &level0, error)) return false;
  } else {
    std::vector<Texel> texels;
    if (!RenderPattern(desc, &texels, error)) return false;
    level0.resize(texels.size());
    for (size_t i = 0; i < texels.size(); ++i) {
      const Texel& t = texels[i];
      if (desc.keyed && t.key) {
        level0[i] = 0;
        continue;
      }
      // Pattern channels may leave the byte range, so they are clamped before rounding: 260.4
      // becomes 255 and -3 becomes 0.
      auto channel = [](float v) { return v <= 0 ? 0 : v >= 255 ? 255 : rnd_nearest(v); };
      level0[i] = uint8_t(palette.Nearest(channel(t.r), channel(t.g), channel(t.b), desc.keyed ? 1 : 0));
    }
  }
  long r = 0, g = 0, b = 0, n = 0;
  for (uint8_t t : level0) {
    if (desc.keyed && t == 0) continue;
    r += palette.colours[t].r;
    g += palette.colours[t].g;
    b += palette.colours[t].b;
    ++n;
  }
  // The mean is taken from the quantised texels. An image that is all key has n = 0 and gets
  // colour 0 without dividing.
  out->mean_colour = n ? palette.Nearest(int(r / n), int(g / n), int(b / n), 1) : 0;
  out->levels.push_back(level0);
  // The shift gives the size of level k - 1, the one being halved: for a width of 64, k = 1 passes
  // 64 and k = 2 passes 32.
  for (int k = 1; k < desc.levels; ++k)
    out->levels.push_back(HalveLevel(out->levels.back(), desc.width >> (k - 1), desc.height >> (k - 1),
                                     desc.keyed, palette));
  return true;
}
