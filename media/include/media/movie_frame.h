// The frame splitter of the movie format: walks the chunks of one frame record,
// sends video objects to the codec table, keeps the movie palette (NPAL, XPAL
// morphs), hands interactive chunks (IACT) to the player and, at the end of the
// frame, the palette to the player's palette callback. Every chunk is checked
// against the record and against its fields' size before it is used.
#pragma once
#include <cstdint>

#include "media/movie_codec.h"

inline constexpr uint16_t kMovieFrameFailed = 0xFFFF;
inline constexpr int kMovieChunkIds = 1024;

constexpr uint32_t MovieTag(const char (&t)[5]) {
  return uint32_t(uint8_t(t[0])) << 24 | uint32_t(uint8_t(t[1])) << 16 | uint32_t(uint8_t(t[2])) << 8 | uint8_t(t[3]);
}

// One call of a codec table entry: 1 initialise (width, height; 0 = success),
// 2 close, 3 decode an object.
enum MovieCodecCommand { kMovieCodecInitCommand = 1, kMovieCodecCloseCommand = 2, kMovieCodecDecodeCommand = 3 };

struct MovieDecodeCall {
  int32_t width, height;           // command 1
  const MoviePlacement* placement; // command 3
  int32_t x, y;
  const uint8_t* object;
  uint32_t size;
  uint32_t flags;
  MovieFrameImageSink sink;
  void* sink_user;
};

struct MovieCodecEntry {
  int (*call)(void* self, int command, const MovieDecodeCall& args);
  void* self;
};

// The block codec as a table entry; `self` is its MovieCodec.
int MovieBlockCodecEntry(void* self, int command, const MovieDecodeCall& args);

using MovieChunkCallback = void (*)(void* user, const uint8_t* data, uint32_t size, uint32_t flags);
// palette: 768 bytes; changed: 0, 1, or 2 (changed, clear the screen first).
using MoviePaletteCallback = void (*)(void* user, const uint8_t* palette, int clear, uint16_t changed);

struct MovieSplitter {
  int32_t users = 0;
  MovieChunkCallback chunk_callback = nullptr;
  MoviePaletteCallback palette_callback = nullptr;
  void* user = nullptr;  // handed to both callbacks
  MovieFrameImageSink image_sink = nullptr;  // where decoded images go
  void* image_user = nullptr;
  uint8_t palette[768] = {};
  uint16_t palette_changed = 0;
  uint16_t morph_value[768] = {};
  int16_t morph_delta[768] = {};
  bool frame_pending = false;
  const uint8_t* last_object = nullptr;
  uint32_t last_object_size = 0;
  uint32_t selection[kMovieChunkIds / 32] = {};
  int32_t text_number = 0;
  MovieCodecEntry codecs[256] = {};
};

// The first open keeps the callbacks and clears the selection; later opens count.
int MovieFrameOpen(MovieSplitter* s, MovieChunkCallback chunk_callback, void* user);
void MovieFrameClose(MovieSplitter* s);
void MovieSetPaletteCallback(MovieSplitter* s, MoviePaletteCallback callback);
void MovieSetPalette(MovieSplitter* s, const uint8_t* palette, bool clear);

// Walks one frame record's chunks. 0, or kMovieFrameFailed after an invalid tag
// or a chunk past the record or shorter than its fields (reported).
uint16_t MovieFrameSplit(MovieSplitter* s, const MoviePlacement& placement, int32_t x, int32_t y, const uint8_t* body,
                         uint32_t length, uint32_t flags);
// Once per walked frame: the palette callback, then the changed mark cleared.
void MovieFrameFinish(MovieSplitter* s);

bool MovieChunkEnabled(const MovieSplitter* s, int32_t id);
void MovieChunkFilterClear(MovieSplitter* s, int32_t id);

// Closes and empties the table, then initialises each entry (command 1) and enters those
// that succeed under their codec byte.
int MovieCodecRegister(MovieSplitter* s, int count, const MovieCodecEntry* entries, const uint8_t* codec_bytes,
                       int32_t width, int32_t height);
void MovieCodecCloseAll(MovieSplitter* s);
// The object's codec decodes it at (x, y) plus its own position; 0xFFFF for an empty slot.
int MovieDecodeObject(MovieSplitter* s, const MoviePlacement& placement, int32_t x, int32_t y, uint32_t flags,
                      const uint8_t* object, uint32_t size);
