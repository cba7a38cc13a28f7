/*
 * Turns each picture into one coded object, choosing the smallest of several forms. Encode first
 * looks for a decoded image it can repeat; otherwise it weighs blocks, a half-size picture, runs
 * and raw pixels, and Object puts a header before the winner. The object is then run through a
 * real MovieCodec, which both checks it and updates the previous and older images the next picture
 * is compared with. Pictures therefore have to arrive in playing order, and SetPalette has to be
 * called before the first one and at each palette change.
 */
#include "movie_video_encoder.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "media/movie_codec.h"
#include "media/movie_codec_tables.h"

namespace {

constexpr int kMotionCodes = 248;      // block codes 0..247 copy by a motion pair
// 1 + 8 + 16 pairs.
constexpr int kFastMotionCodes = 25;   // (0, 0) and the rings of distance 1 and 2
// Shares its value with kPatternCode: 253 is a motion copy in a 2 x 2 block and a pattern in
// larger ones, so the block size decides its meaning.
constexpr uint8_t kTwoByTwoMotion = 253;
constexpr uint8_t kHeadColourCode = 248, kOlderCode = 252, kPatternCode = 253, kFillCode = 254, kSplitCode = 255;
constexpr uint8_t kRotateKeep = 0, kRotateBoth = 2;
constexpr uint8_t kWithTable = 1;

void PutLe16(std::vector<uint8_t>* b, uint32_t v) {
  b->push_back(uint8_t(v));
  b->push_back(uint8_t(v >> 8));
}

// Called during MovieCodecDecode with shown_ as user. The codec's rows may be wider than the
// picture, so they are copied one by one into a packed buffer, whose width is its size divided by
// the height.
void KeepShown(void* user, const MovieFrameImage& image) {
  auto* shown = static_cast<std::vector<uint8_t>*>(user);
  const size_t width = shown->size() / size_t(image.height > 0 ? image.height : 1);
  for (int32_t y = 0; y < image.height; ++y)
    std::memcpy(shown->data() + size_t(y) * width, image.image + size_t(y) * size_t(image.stride), width);
}

}  // namespace

MovieVideoEncoder::MovieVideoEncoder(int32_t width, int32_t height, const MovieVideoOptions& options)
    : width_(width), height_(height), options_(options), codec_(std::make_unique<MovieCodec>()),
      shown_(size_t(width) * size_t(height), 0), error_(256 * 256, 0) {
  // A null codec_ marks a failed start: Encode then returns nothing and the destructor skips the
  // close.
  if (MovieCodecInit(codec_.get(), width, height) != 0) codec_.reset();
  // The masks of all 256 patterns are kept for both block sizes, so Block can compare a whole
  // pattern as one integer.
  for (int k = 0; k < 256; ++k) {
    masks8_[k] = MovieCodecPatternMask(8, k);
    masks4_[k] = MovieCodecPatternMask(4, k);
  }
}

MovieVideoEncoder::~MovieVideoEncoder() {
  if (codec_) MovieCodecClose(codec_.get());
}

// The distance between two entries is their largest channel difference: (10, 20, 30) and (12, 15,
// 30) are 5 apart. It fits in a byte, and all 65536 pairs are worked out in advance.
void MovieVideoEncoder::SetPalette(const uint8_t* palette) {
  for (int a = 0; a < 256; ++a)
    for (int b = 0; b < 256; ++b) {
      int worst = 0;
      for (int c = 0; c < 3; ++c) worst = std::max(worst, std::abs(palette[3 * a + c] - palette[3 * b + c]));
      error_[size_t(a) * 256 + size_t(b)] = uint8_t(worst);
    }
  // The interpolation table: the palette entry nearest the mean of two colours.
  table_.assign(256 * 256, 0);
  // The blend does not depend on the order of its colours, so half the pairs are computed and
  // mirrored. A colour blended with itself stays itself even if an earlier entry has the same RGB.
  for (int a = 0; a < 256; ++a)
    for (int b = a; b < 256; ++b) {
      int best = a, best_d = 1 << 30;
      if (a != b) {
        const int mean[3] = {(palette[3 * a] + palette[3 * b]) / 2, (palette[3 * a + 1] + palette[3 * b + 1]) / 2,
                             (palette[3 * a + 2] + palette[3 * b + 2]) / 2};
        // An exact hit ends the search, and the strict comparison gives ties to the lowest entry.
        for (int k = 0; k < 256 && best_d > 0; ++k) {
          int d = 0;
          for (int c = 0; c < 3; ++c) d += (palette[3 * k + c] - mean[c]) * (palette[3 * k + c] - mean[c]);
          if (d < best_d) {
            best_d = d;
            best = k;
          }
        }
      }
      table_[size_t(a) * 256 + size_t(b)] = table_[size_t(b) * 256 + size_t(a)] = uint8_t(best);
    }
  // The table follows the palette, so the next half-size object has to carry it again.
  table_sent_ = false;
}

bool MovieVideoEncoder::Matches(const uint8_t* frame, const uint8_t* source, int32_t x, int32_t y, int32_t sx,
                                int32_t sy, int n) const {
  // Only the source square is checked; motion pairs near an edge can point outside the image.
  if (sx < 0 || sy < 0 || sx + n > width_ || sy + n > height_) return false;  // no source outside the image
  // The frame is packed at width_ bytes a row, while the codec's images use their own stride.
  const int32_t stride = codec_->stride;
  for (int r = 0; r < n; ++r) {
    const uint8_t* want = frame + size_t(y + r) * size_t(width_) + size_t(x);
    const uint8_t* have = source + size_t(sy + r) * size_t(stride) + size_t(sx);
    for (int c = 0; c < n; ++c)
      if (!Near(want[c], have[c])) return false;
  }
  return true;
}

// Every pixel is compared with the top left one, not with its neighbours. colour is set even when
// the answer is false.
bool MovieVideoEncoder::Flat(const uint8_t* frame, int32_t x, int32_t y, int n, uint8_t* colour) const {
  *colour = frame[size_t(y) * size_t(width_) + size_t(x)];
  for (int r = 0; r < n; ++r)
    for (int c = 0; c < n; ++c)
      if (!Near(frame[size_t(y + r) * size_t(width_) + size_t(x + c)], *colour)) return false;
  return true;
}

bool MovieVideoEncoder::MatchesImage(const uint8_t* frame, const uint8_t* image) const {
  for (int32_t y = 0; y < height_; ++y)
    for (int32_t x = 0; x < width_; ++x)
      if (!Near(frame[size_t(y) * size_t(width_) + size_t(x)], image[size_t(y) * size_t(codec_->stride) + size_t(x)]))
        return false;
  return true;
}

// One block of size n: the first one-byte code that reproduces it, else a fill,
// a pattern, four smaller blocks or (2 x 2) four literal pixels.
void MovieVideoEncoder::Block(const uint8_t* frame, int32_t x, int32_t y, int n, const uint8_t* colours,
                              std::vector<uint8_t>* out) {
  // The order of the tests is the order of preference, and each exit writes a complete code: one
  // byte for copies and head colours, two for a fill, four for a pattern, five for a literal 2 x 2
  // block.
  if (Matches(frame, codec_->previous, x, y, x, y, n)) {
    out->push_back(0);
    ++stats_.motion;
    return;
  }
  if (Matches(frame, codec_->older, x, y, x, y, n)) {
    out->push_back(kOlderCode);
    ++stats_.older;
    return;
  }
  uint8_t colour;
  const bool flat = Flat(frame, x, y, n, &colour);
  // The block may be flat only within tolerance, but its top left colour has to equal a head
  // colour exactly.
  if (flat)
    for (int i = 0; i < 4; ++i)
      if (colours[i] == colour) {
        out->push_back(uint8_t(kHeadColourCode + i));
        ++stats_.head_fill;
        return;
      }
  const int codes = options_.fast ? kFastMotionCodes : kMotionCodes;
  // Starts at 1 because code 0, the copy from the same place, was tried first.
  for (int code = 1; code < codes; ++code) {
    const MovieMotionPair p = kMovieMotionPairs[size_t(code)];
    if (Matches(frame, codec_->previous, x, y, x + p.dx, y + p.dy, n)) {
      out->push_back(uint8_t(code));
      ++stats_.motion;
      return;
    }
  }
  if (n == 2) {
    const MovieMotionPair p = kMovieMotionPairs[kTwoByTwoMotion];
    if (Matches(frame, codec_->previous, x, y, x + p.dx, y + p.dy, n)) {
      out->push_back(kTwoByTwoMotion);
      ++stats_.motion;
      return;
    }
  }
  if (flat) {
    out->insert(out->end(), {kFillCode, colour});
    ++stats_.fill;
    return;
  }
  if (n > 2) {  // two colours in a pattern of the block's size
    const uint8_t a = frame[size_t(y) * size_t(width_) + size_t(x)];
    int b = -1;
    uint64_t mask = 0;
    bool two = true;
    // Pixels near the top left colour set their bit, the first other one becomes b, and a third
    // colour ends the scan. In an 8 x 8 block, column 3 of row 2 is bit 3 + 8 * 2 = 19.
    for (int r = 0; r < n && two; ++r)
      for (int c = 0; c < n && two; ++c) {
        const uint8_t v = frame[size_t(y + r) * size_t(width_) + size_t(x + c)];
        if (Near(v, a)) {
          mask |= uint64_t(1) << (c + n * r);
        } else if (b < 0 || Near(v, uint8_t(b))) {
          if (b < 0) b = v;
        } else {
          two = false;
        }
      }
    // b is always set when two holds, since a block all near a was already written as flat.
    if (two && b >= 0) {
      const uint64_t* masks = n == 8 ? masks8_ : masks4_;
      // A 4 x 4 mask uses 16 bits; without the trim its complement would have high bits set and
      // match no pattern.
      const uint64_t all = n == 8 ? ~uint64_t(0) : 0xFFFF;
      for (int k = 0; k < 256; ++k) {
        if (masks[k] == mask || masks[k] == (~mask & all)) {
          // The first colour written belongs to the pattern's set bits. With mask 0x000F and only
          // 0xFFF0 among the patterns, the complement fits and the colours are swapped.
          const bool same = masks[k] == mask;
          out->insert(out->end(), {kPatternCode, uint8_t(k), same ? a : uint8_t(b), same ? uint8_t(b) : a});
          ++stats_.pattern;
          return;
        }
      }
    }
  }
  out->push_back(kSplitCode);
  if (n == 2) {
    for (int r = 0; r < 2; ++r)
      for (int c = 0; c < 2; ++c) out->push_back(frame[size_t(y + r) * size_t(width_) + size_t(x + c)]);
    ++stats_.literal;
    return;
  }
  ++stats_.split;
  // Halving goes from 8 to 4 to 2, where literals end the recursion. Codes carry no positions, so
  // the order of the quarters (top left, top right, bottom left, bottom right) is part of the
  // format.
  const int h = n / 2;
  Block(frame, x, y, h, colours, out);
  Block(frame, x + h, y, h, colours, out);
  Block(frame, x, y + h, h, colours, out);
  Block(frame, x + h, y + h, h, colours, out);
}

std::vector<uint8_t> MovieVideoEncoder::Blocks(const uint8_t* frame, uint8_t colours[4]) {
  // The head colours: the four colours that fill the most whole blocks.
  int64_t counts[256] = {};
  for (int32_t y = 0; y + 8 <= height_; y += 8)
    for (int32_t x = 0; x + 8 <= width_; x += 8) {
      uint8_t c;
      if (Flat(frame, x, y, 8, &c)) ++counts[c];
    }
  int order[256];
  for (int i = 0; i < 256; ++i) order[i] = i;
  // The stable sort gives ties to the lower entry, so a picture without flat blocks gets colours
  // 0, 1, 2 and 3. They are fixed before the first Block call, because the codes refer to them by
  // position, and Object writes them in the header.
  std::stable_sort(order, order + 256, [&](int a, int b) { return counts[a] > counts[b]; });
  for (int i = 0; i < 4; ++i) colours[i] = uint8_t(order[i]);
  std::vector<uint8_t> out;
  for (int32_t y = 0; y < height_; y += 8)
    for (int32_t x = 0; x < width_; x += 8) Block(frame, x, y, 8, colours, &out);
  return out;
}

std::vector<uint8_t> MovieVideoEncoder::RunLength(const uint8_t* frame) const {
  std::vector<uint8_t> out;
  const size_t total = size_t(width_) * size_t(height_);
  size_t i = 0;
  auto run_at = [&](size_t at) {
    size_t n = 1;
    while (at + n < total && n < 128 && frame[at + n] == frame[at]) ++n;
    return n;
  };
  while (i < total) {
    const size_t run = run_at(i);
    // A run of 2 takes two bytes either way, so only 3 or more break up a literal stretch.
    if (run >= 3) {
      // The low bit marks a run and the rest is the length less one: a run of 3 is 5 and one of
      // 128 is 255. Literals are even, from 0 for 1 byte to 254 for 128.
      out.push_back(uint8_t(2 * (run - 1) + 1));
      out.push_back(frame[i]);
      i += run;
      continue;
    }
    // n ends at 1 or more, since the run at i was just found shorter than 3, so n - 1 below cannot
    // wrap.
    size_t n = 0;
    while (i + n < total && n < 128 && run_at(i + n) < 3) ++n;
    out.push_back(uint8_t(2 * (n - 1)));
    out.insert(out.end(), frame + i, frame + i + n);
    i += n;
  }
  return out;
}

std::vector<uint8_t> MovieVideoEncoder::ExpandHalf(const uint8_t* half) const {
  const int32_t hw = width_ / 2, hh = height_ / 2;
  std::vector<uint8_t> made(size_t(width_) * size_t(height_));
  for (int32_t r = 0; r < hh; ++r) {
    const uint8_t* src = half + size_t(r) * size_t(hw);
    uint8_t* odd = made.data() + size_t(2 * r + 1) * size_t(width_);
    // Source pixels land in the odd columns and blends of neighbours in the even ones: 5, 9
    // becomes 5, 5, blend(5, 9), 9.
    for (int32_t i = 0; i < hw; ++i) {
      odd[2 * i] = i == 0 ? src[0] : table_[size_t(src[i - 1]) * 256 + src[i]];
      odd[2 * i + 1] = src[i];
    }
  }
  // Row 0 repeats row 1; each other even row lies between its neighbours.
  std::memcpy(made.data(), made.data() + width_, size_t(width_));
  // This needs all the odd rows finished. An even height guarantees that row y + 1 exists.
  for (int32_t y = 2; y < height_; y += 2)
    for (int32_t x = 0; x < width_; ++x)
      made[size_t(y) * size_t(width_) + size_t(x)] =
          table_[size_t(made[size_t(y + 1) * size_t(width_) + size_t(x)]) * 256 +
                 made[size_t(y - 1) * size_t(width_) + size_t(x)]];
  return made;
}

// The half-size source (the odd rows' odd columns) when its expansion reproduces the frame.
bool MovieVideoEncoder::HalfSize(const uint8_t* frame, std::vector<uint8_t>* out) const {
  // An odd side cannot be halved, and before SetPalette there is no table to blend with.
  if ((width_ & 1) || (height_ & 1) || table_.empty()) return false;
  const int32_t hw = width_ / 2, hh = height_ / 2;
  out->resize(size_t(hw) * size_t(hh));
  for (int32_t r = 0; r < hh; ++r)
    for (int32_t i = 0; i < hw; ++i)
      (*out)[size_t(r) * size_t(hw) + size_t(i)] = frame[size_t(2 * r + 1) * size_t(width_) + size_t(2 * i + 1)];
  const std::vector<uint8_t> made = ExpandHalf(out->data());
  for (size_t i = 0; i < made.size(); ++i)
    if (!Near(frame[i], made[i])) return false;
  return true;
}

std::vector<uint8_t> MovieVideoEncoder::Object(uint8_t sub_type, uint8_t rotation, const uint8_t* colours, bool table,
                                               const std::vector<uint8_t>& data) const {
  // Fields are appended in file order and resize fills the gaps with zeros up to the fixed
  // offsets, so a field added or moved shifts those after it.
  std::vector<uint8_t> b{kMovieBlockCodec, 0};
  for (uint32_t v : {0u, 0u, uint32_t(width_), uint32_t(height_)}) PutLe16(&b, v);
  b.resize(kMovieCodecHeadAt, 0);
  PutLe16(&b, uint16_t(sequence_));
  b.insert(b.end(), {sub_type, rotation, uint8_t(table ? kWithTable : 0), 0, 0, 0});
  for (int i = 0; i < 4; ++i) b.push_back(colours ? colours[i] : 0);
  b.insert(b.end(), {0, 0});  // restart fills: older, previous
  // The length is that of the decoded picture, little-endian, whatever the size of the data.
  const uint32_t length = uint32_t(width_) * uint32_t(height_);
  for (int i = 0; i < 4; ++i) b.push_back(uint8_t(length >> (8 * i)));
  b.resize(kMovieCodecDataAt, 0);
  // Only pairs with c >= a are sent, 256 * 257 / 2 = 32896 bytes, as the other half mirrors them.
  if (table)
    for (int a = 0; a < 256; ++a)
      for (int c = a; c < 256; ++c) b.push_back(table_[size_t(a) * 256 + size_t(c)]);
  b.insert(b.end(), data.begin(), data.end());
  return b;
}

std::vector<uint8_t> MovieVideoEncoder::Encode(const uint8_t* frame) {
  // The sequence number is written in 16 bits and read back signed, so encoding stops at its
  // limit.
  if (!codec_ || sequence_ == INT16_MAX) return {};
  std::vector<uint8_t> object;
  uint8_t sub_type;
  // Repeats wait until one object has been decoded; before that the codec holds no picture of this
  // movie.
  if (sequence_ > 0 && MatchesImage(frame, codec_->previous)) {
    sub_type = kMovieRepeatPrevious;
    object = Object(sub_type, kRotateKeep, nullptr, false, {});
  } else if (sequence_ > 0 && MatchesImage(frame, codec_->older)) {
    sub_type = kMovieRepeatOlder;
    object = Object(sub_type, kRotateKeep, nullptr, false, {});
  } else {
    // Blocks counts its codes as it goes, so the counters are saved in case another form wins.
    const MovieVideoStats before = stats_;
    uint8_t colours[4];
    std::vector<uint8_t> data = Blocks(frame, colours);
    sub_type = kMovieBlocks;
    size_t best = data.size();
    const size_t raw = size_t(width_) * size_t(height_);
    std::vector<uint8_t> half;
    // The table's cost is charged only while the decoder lacks it, so later half-size pictures
    // under the same palette win more easily.
    const size_t table_bytes = table_sent_ ? 0 : kMovieInterpolationBytes;
    if (HalfSize(frame, &half) && half.size() + table_bytes < best) {
      sub_type = kMovieHalfSize;
      best = half.size() + table_bytes;
    }
    std::vector<uint8_t> runs;
    // Runs compete only at error bound 0; otherwise the list stays empty and the next test passes
    // over it.
    if (options_.error_bound == 0) runs = RunLength(frame);
    if (!runs.empty() && runs.size() < best) {
      sub_type = kMovieRunLength;
      best = runs.size();
    }
    // Each later form has to be strictly smaller, so ties keep the earlier one.
    if (raw < best) sub_type = kMovieRaw;
    if (sub_type != kMovieBlocks) stats_ = before;  // the block codes counted are not written
    if (sub_type == kMovieHalfSize) {
      object = Object(sub_type, kRotateBoth, nullptr, !table_sent_, half);
      // Set only when a half-size object is really written, not when one was merely tried, because
      // the table travels inside it.
      table_sent_ = true;
    } else if (sub_type == kMovieRunLength) {
      object = Object(sub_type, kRotateBoth, nullptr, false, runs);
    } else if (sub_type == kMovieRaw) {
      object = Object(sub_type, kRotateBoth, nullptr, false, std::vector<uint8_t>(frame, frame + raw));
    } else {
      object = Object(sub_type, kRotateBoth, colours, false, data);
    }
  }
  const MoviePlacement all{0, 0, int16_t(width_), int16_t(height_)};
  // Decoding also moves the codec's images on for the next picture, so it is needed even where the
  // result is not in doubt. KeepShown copies the picture to shown_.
  if (MovieCodecDecode(codec_.get(), all, 0, 0, object.data(), uint32_t(object.size()), 0, KeepShown, &shown_) != 0)
    return {};
  // Counted only after a successful decode, so the number matches the objects the codec has taken
  // in.
  ++sequence_;
  ++stats_.sub_types[sub_type];
  // The decoder is the judge: an object that does not reproduce the frame is a fault of this encoder.
  for (size_t i = 0; i < shown_.size(); ++i)
    if (!Near(shown_[i], frame[i])) return {};
  return object;
}

// A copy of the last decoded picture, all zeros before the first.
std::vector<uint8_t> MovieVideoEncoder::Shown() const { return shown_; }
