// The block codec's encoder: frames to video objects, each the cheapest
// sub-type that reproduces the frame exactly (or within the error bound), with
// the decoder's own state mirrored by decoding every object it writes, so
// sequence, rotation and the reference images always agree with a player's.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct MovieCodec;

struct MovieVideoOptions {
  int32_t error_bound = 0;  // largest difference of a red, green or blue value; 0 is lossless
  bool fast = false;        // motion search over the two nearest rings only
};

// What each sub-type and block code was used for, for --stats and the tests.
struct MovieVideoStats {
  int32_t sub_types[6] = {};
  int64_t motion = 0, head_fill = 0, older = 0, pattern = 0, fill = 0, split = 0, literal = 0;
};

class MovieVideoEncoder {
 public:
  MovieVideoEncoder(int32_t width, int32_t height, const MovieVideoOptions& options);
  ~MovieVideoEncoder();
  bool ok() const { return codec_ != nullptr; }
  // The palette the frames that follow use (768 bytes RGB).
  void SetPalette(const uint8_t* palette);
  // One frame (width x height bytes) to a video object (codec byte first).
  std::vector<uint8_t> Encode(const uint8_t* frame);
  // The image a player shows for the last object (width x height bytes).
  std::vector<uint8_t> Shown() const;
  const MovieVideoStats& stats() const { return stats_; }
  // What the decoder makes of a half-size image (width/2 x height/2) with this palette's table.
  std::vector<uint8_t> ExpandHalf(const uint8_t* half) const;

 private:
  struct Candidate;
  bool Near(uint8_t a, uint8_t b) const { return a == b || error_[size_t(a) * 256 + b] <= options_.error_bound; }
  bool Matches(const uint8_t* frame, const uint8_t* source, int32_t x, int32_t y, int32_t sx, int32_t sy,
               int n) const;
  bool Flat(const uint8_t* frame, int32_t x, int32_t y, int n, uint8_t* colour) const;
  bool MatchesImage(const uint8_t* frame, const uint8_t* image) const;
  void Block(const uint8_t* frame, int32_t x, int32_t y, int n, const uint8_t* colours, std::vector<uint8_t>* out);
  std::vector<uint8_t> Blocks(const uint8_t* frame, uint8_t colours[4]);
  std::vector<uint8_t> RunLength(const uint8_t* frame) const;
  bool HalfSize(const uint8_t* frame, std::vector<uint8_t>* out) const;
  std::vector<uint8_t> Object(uint8_t sub_type, uint8_t rotation, const uint8_t* colours, bool table,
                              const std::vector<uint8_t>& data) const;

  int32_t width_, height_;
  MovieVideoOptions options_;
  std::unique_ptr<MovieCodec> codec_;
  std::vector<uint8_t> shown_;
  std::vector<uint8_t> error_;  // 256 x 256 largest channel difference
  std::vector<uint8_t> table_;  // the interpolation table for this palette
  bool table_sent_ = false;
  int16_t sequence_ = 0;
  uint64_t masks8_[256], masks4_[256];
  MovieVideoStats stats_;
};
