// A square texture of any power-of-two width bound into a hand-made slot, for
// driving the drawers and fillers with prepared spans.
#pragma once
#include <random>
#include <vector>

#include "raster/spanbuf/records.h"

struct TestTexture {
  int log2_width;
  std::vector<uint8_t> texels;
  // Texels 1 .. 255; with keyed set, about a third are 0.
  TestTexture(int log2w, uint32_t seed, bool keyed = false) : log2_width(log2w) {
    std::mt19937 rng(seed);
    texels.resize(size_t(1) << (2 * log2w));
    for (uint8_t& t : texels) t = keyed && rng() % 3 == 0 ? 0 : uint8_t(1 + rng() % 255);
  }
  int width() const { return 1 << log2_width; }
};

// A level-0 slot over the texture; pitch defaults to the width.
inline SbufSlot texture_slot(const TestTexture& t, const uint8_t* shade_row, int pitch = 0) {
  SbufSlot s{};
  s.level_texels = t.texels.data();
  s.level_log2_width = t.log2_width;
  s.level_pitch = pitch ? pitch : t.width();
  s.u_mask = uint32_t(t.width() - 1) << 16;
  s.v_mask = uint32_t(t.width() - 1) << t.log2_width;
  s.u_bias = 0x8000;
  s.v_bias = 0x7FFF;
  s.shade_row = shade_row;
  return s;
}

// Chains spans into the slot's list.
inline void chain(SbufSlot* slot, std::vector<SbufSpan>& spans) {
  for (size_t i = 0; i < spans.size(); ++i) spans[i].next = i + 1 < spans.size() ? &spans[i + 1] : nullptr;
  slot->first_span = spans.empty() ? nullptr : &spans[0];
  slot->last_span = spans.empty() ? nullptr : &spans.back();
}
