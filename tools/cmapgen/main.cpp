// cmapgen: builds a colour-map file (docs/formats/colour-map.md) from a palette
// description (docs/formats/palette.md).
//
//   cmapgen --palette FILE --out FILE [--blend WEIGHT] [--form16]
//
// Shade row 63 is each colour itself; row L is the palette colour nearest to the
// colour scaled by L/63. --blend adds the blend table: entry [s * 256 + d] is
// the colour nearest to WEIGHT x s + (1 - WEIGHT) x d. --form16 writes the 16-bit
// form: no shade table, and with --blend the two green-channel blend16 tables.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "g3d/color_map.h"
#include "platform/rounding.h"
#include "tools/arguments.h"
#include "tools/le_writer.h"
#include "tools/palette.h"

namespace {

constexpr int kLevels = G3D_CMAP_LEVELS;

int Usage() {
  std::fprintf(stderr, "usage: cmapgen --palette FILE --out FILE [--blend WEIGHT] [--form16]\n");
  return 2;
}

uint8_t Mix(double weight, int s, int d) { return uint8_t(rnd_nearest(weight * s + (1.0 - weight) * d)); }

void WriteShadeTable(const Palette& palette, LeWriter* out) {
  for (int level = 0; level < kLevels; ++level)
    for (int c = 0; c < 256; ++c) {
      if (level == kLevels - 1) {
        out->bytes.push_back(uint8_t(c));
        continue;
      }
      const Rgb& k = palette.colours[c];
      auto scale = [&](int v) { return (v * level + (kLevels - 1) / 2) / (kLevels - 1); };
      out->bytes.push_back(uint8_t(palette.Nearest(scale(k.r), scale(k.g), scale(k.b))));
    }
}

void WriteBlendTable(const Palette& palette, double weight, LeWriter* out) {
  for (int s = 0; s < 256; ++s)
    for (int d = 0; d < 256; ++d) {
      const Rgb& a = palette.colours[s];
      const Rgb& b = palette.colours[d];
      out->bytes.push_back(uint8_t(palette.Nearest(Mix(weight, a.r, b.r), Mix(weight, a.g, b.g), Mix(weight, a.b, b.b))));
    }
}

// Green-channel mixes of two 8-bit channel values, reduced to green_bits.
void WriteBlend16(double weight, int green_bits, LeWriter* out) {
  for (int s = 0; s < 256; ++s)
    for (int d = 0; d < 256; ++d) out->bytes.push_back(uint8_t(Mix(weight, s, d) >> (8 - green_bits)));
}

}  // namespace

int main(int argc, char** argv) {
  std::string palette_path, out_path;
  double weight = -1.0;
  bool form16 = false;
  SplitCommandLine args;
  if (!tools::SplitArguments("cmapgen", argc, argv,
                             {{"--palette", 1}, {"--out", 1}, {"--blend", 1}, {"--form16", 0}}, &args) ||
      !args.files.empty())
    return Usage();
  for (const GivenOption& o : args.options) {
    if (o.name == "--palette") palette_path = o.values[0];
    else if (o.name == "--out") out_path = o.values[0];
    else if (o.name == "--blend") {
      char* end;
      weight = std::strtod(o.values[0].c_str(), &end);
      if (*end || weight < 0.0 || weight > 1.0) return Usage();
    } else form16 = true;
  }
  if (palette_path.empty() || out_path.empty()) return Usage();

  Palette palette;
  std::string error;
  if (!palette.ReadDescription(palette_path, &error)) {
    std::fprintf(stderr, "cmapgen: %s\n", error.c_str());
    return 1;
  }
  bool blend = weight >= 0.0;
  LeWriter out;
  out.Raw(G3D_CMAP_SIGNATURE, 4);
  out.U32(1);  // format revision; not read
  out.U32((blend ? G3D_CMAP_BLEND : 0u) | (form16 ? G3D_CMAP_16BIT : 0u));
  for (int i = 0; i < 3; ++i) out.F32(1.0f);
  out.Zeros(40);
  uint8_t bytes[768];
  palette.ToBytes(bytes);
  out.Raw(bytes, sizeof(bytes));
  if (!form16) WriteShadeTable(palette, &out);
  if (blend) WriteBlendTable(palette, weight, &out);
  if (form16 && blend) {
    WriteBlend16(weight, 6, &out);
    WriteBlend16(weight, 5, &out);
  }
  if (!WriteFileBytes(out_path.c_str(), out.bytes, &error)) {
    std::fprintf(stderr, "cmapgen: %s\n", error.c_str());
    return 1;
  }
  return 0;
}
