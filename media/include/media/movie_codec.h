// The movie block video codec: video objects to 8-bit images, mostly by 8x8
// block coding against the two previous images, with whole-frame sub-types
// (raw, half size, run length, repeats). Images are padded to a multiple of 8
// columns and rows; every read stays within the object's bytes and every
// source block within the image.
#pragma once
#include <cstdint>

inline constexpr uint32_t kMovieObjectHeadBytes = 10;  // codec byte, unused byte, x, y, width, height
inline constexpr uint32_t kMovieCodecHeadAt = 14;      // the codec's head, after 4 unread bytes
inline constexpr uint32_t kMovieCodecHeadBytes = 26;
inline constexpr uint32_t kMovieCodecDataAt = kMovieCodecHeadAt + kMovieCodecHeadBytes;  // 40
inline constexpr uint32_t kMovieInterpolationBytes = 32896;
inline constexpr uint8_t kMovieBehind = 16;  // decode flag: the player is behind; skippable objects are skipped

enum MovieSubType : uint8_t {
  kMovieRaw = 0,
  kMovieHalfSize = 1,
  kMovieBlocks = 2,
  kMovieRepeatPrevious = 3,
  kMovieRepeatOlder = 4,
  kMovieRunLength = 5,
};

// The two-colour pattern `index` (0..255) of an n x n block (n = 4 or 8): bit
// x + n y is set for the pixels of the first colour.
uint64_t MovieCodecPatternMask(int n, int index);

// Where the decoded image goes: the object at (x, y) cut to the placement
// rectangle (`clip_left`/`clip_top` columns and rows cut off at the left/top).
struct MovieFrameImage {
  const uint8_t* image;  // the decoded buffer, `stride` bytes a row
  int32_t stride;
  int32_t x, y;          // the clipped position
  int32_t clip_left, clip_top;
  int32_t width, height; // the clipped size (0 when nothing is inside)
};

struct MoviePlacement {
  int16_t left, top, width, height;
};

using MovieFrameImageSink = void (*)(void* user, const MovieFrameImage& image);

struct MovieCodec {
  int32_t width = 0;   // the movie's frame size
  int32_t height = 0;
  int32_t stride = 0;  // width rounded up to 8
  int32_t rows = 0;    // height rounded up to 8
  uint8_t* block = nullptr;  // the three buffers, services heap
  uint8_t* current = nullptr;
  uint8_t* previous = nullptr;
  uint8_t* older = nullptr;
  uint8_t* last_image = nullptr;
  int16_t last_sequence = -1;
  uint8_t interpolation[256 * 256] = {};
};

// Allocates the three zeroed buffers for frames of width x height (1..4096). 0 on success.
int MovieCodecInit(MovieCodec* codec, int32_t width, int32_t height);
void MovieCodecClose(MovieCodec* codec);

// Decodes one video object (its 10-byte head first, `size` bytes in all) placed
// at (x, y) plus its own position, and hands the image to `sink`. 0 after
// decoding, 1 when skipped (behind, or an object of no size or larger than the
// frame, or too short for its head).
int MovieCodecDecode(MovieCodec* codec, const MoviePlacement& placement, int32_t x, int32_t y,
                     const uint8_t* object, uint32_t size, uint32_t flags, MovieFrameImageSink sink, void* user);
