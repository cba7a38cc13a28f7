// The record parser of the movie format: a state machine stepped once per due
// frame. It takes whole records out of the stream reader, applies the header
// and hands each frame record to the frame splitter between the player's two
// frame callbacks. It never blocks: when the next record is not buffered it
// answers kMovieStepWait, and once the whole file is read with nothing more to
// come it answers kMovieStepEnd.
#pragma once
#include <cstdint>

#include "media/movie_frame.h"
#include "media/movie_stream.h"

inline constexpr uint32_t kMovieRecordHeadBytes = 8;
inline constexpr uint32_t kMoviePreambleBytes = 8;   // "WMOV" and a big-endian length
inline constexpr uint32_t kMovieHeaderV1Bytes = 774;
inline constexpr uint32_t kMovieHeaderV2Bytes = 776;

enum MovieStepResult : uint16_t {
  kMovieStepFrame = 0,       // a frame was processed (frame number 10 and later)
  kMovieStepRepeat = 1,      // the last frame was shown again
  kMovieStepEarlyFrame = 2,  // a frame was processed (frame number below 10)
  kMovieStepWait = 11,       // the next record is not buffered yet
  kMovieStepError = 0xFFFD,
  kMovieStepEnd = 0xFFFF,
};

struct MovieFrameBuffer {
  uint8_t* pixels;  // the bytes behind the record
  uint16_t width;
  uint16_t height;
  uint32_t size;    // width x height
};

using MovieFrameRect = MoviePlacement;
using MovieFrameCallback = void (*)(void* user, const MovieFrameBuffer* buffer, const MovieFrameRect* rect,
                                    int16_t x, int16_t y, int16_t frame, uint16_t frame_count);

struct MovieParser {
  int32_t users = 0;
  MovieStream* stream = nullptr;
  MovieSplitter* splitter = nullptr;
  uint16_t state = 0;  // 0 next record head, 'A', 'F', 'e' after the last frame
  const uint8_t* record = nullptr;
  uint32_t body_length = 0;
  int16_t frame_number = 0;
  uint16_t frame_count = 1;
  int16_t offset_x = 0, offset_y = 0;
  bool end_mark = false;
  MovieFrameCallback frame_begin = nullptr;
  MovieFrameCallback frame_end = nullptr;
  void* user = nullptr;
  void (*set_frame_rate)(void* user, uint16_t rate) = nullptr;
  MovieFrameBuffer* buffer = nullptr;
  MovieFrameRect rect{0, 0, 320, 200};
};

// The first open resets the parser, keeps the callbacks and allocates the frame
// buffer; later opens count. 0 on success.
int MovieParserOpen(MovieParser* p, MovieStream* stream, MovieSplitter* splitter, MovieFrameCallback begin,
                    MovieFrameCallback end, void* user, int32_t width, int32_t height);
void MovieParserClose(MovieParser* p);
void MovieParserReset(MovieParser* p);
void MovieParserRestart(MovieParser* p);
// Queues the file in the stream reader, after its preamble.
void MovieParserOpenFile(MovieParser* p, const char* name);
uint16_t MovieParserStep(MovieParser* p, uint32_t flags);
void MovieParserMarkEnd(MovieParser* p);
