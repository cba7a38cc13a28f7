// The movie stream reader: a ring of 2048-byte units filled from the file (by
// the prefetch thread, or by the player's step under a fake clock) with a
// record area behind it, from which the parser takes whole records as
// contiguous pieces without waiting. Positions are ring offsets published with
// atomic loads and stores; a gap of 2048 bytes always separates the writer from
// the reader. Files are read through the services table.
#pragma once
#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>

#include "platform/host_services.h"

inline constexpr uint32_t kMovieStreamUnit = 2048;
inline constexpr uint32_t kMoviePrefetchBytes = 0x6000;  // one fill of the prefetch thread
inline constexpr uint32_t kMoviePreloadBytes = 0x20000;  // the fill before playback starts

enum MovieStreamStatus : int {
  kMovieStreamPiece = 1,      // *piece holds the n bytes asked for
  kMovieStreamRestarted = 0,  // the reader restarted at a newly opened file
  kMovieStreamWait = -1,      // not written yet, or no file
  kMovieStreamTooLarge = -2,  // more than the record area holds (reported)
};

enum class MovieFillResult { kFilled, kIdle };  // idle: nothing to read or no room; the thread sleeps 100 ms

struct MovieStream {
  int32_t users = 0;
  uint8_t* block = nullptr;  // ring, then record area (services heap)
  uint32_t ring_size = 0;
  uint32_t record_size = 0;
  std::atomic<uint32_t> write_pos{0};  // prefetch side
  std::atomic<uint32_t> read_pos{0};   // parser side
  uint32_t pending = 0;
  uint32_t first_block_offset = 0;
  uint32_t rewind_point = 0;
  std::atomic<uint32_t> new_file{0};
  std::atomic<uint32_t> data_arrived{0};
  HostFile file = nullptr;
  std::atomic<uint32_t> has_file{0};
  std::atomic<uint32_t> file_pos{0};
  std::atomic<uint32_t> file_size{0};
  std::mutex queue_lock;  // the queued file, set by the main thread, opened by the filler
  std::string queued_name;
  uint32_t queued_offset = 0;
  bool open_pending = false;
  // The prefetch thread.
  std::thread thread;
  std::atomic<uint32_t> running{0};
  std::atomic<uint32_t> stop{0};
};

// The first use allocates the zeroed block (ring rounded down to 2048); later
// uses count. 0 on success.
int MovieStreamInit(MovieStream* s, uint32_t ring_bytes, uint32_t record_bytes);
// The last user stops the thread, closes the file and frees the block.
void MovieStreamFree(MovieStream* s);
// Positions to the ring start, nothing pending, flags cleared, file closed
// (main thread, with the prefetch thread stopped).
void MovieStreamRewind(MovieStream* s);
// Queues a file; the next fill opens it.
void MovieStreamSetFile(MovieStream* s, const char* name, uint32_t start_offset);
// 0 when a queued file was opened now, -1 when none was queued, -2 when it failed to open.
int MovieStreamOpenFile(MovieStream* s);
// Reads up to `maximum` bytes of the file into the ring. Never sleeps.
MovieFillResult MovieStreamFill(MovieStream* s, uint32_t maximum);
// Releases the previous piece and takes the next n bytes (see MovieStreamStatus).
int MovieStreamRead(MovieStream* s, uint32_t n, const uint8_t** piece);
bool MovieStreamHasData(const MovieStream* s, uint32_t n);
// A newly opened file's data waits while the parser still reads the previous one.
bool MovieStreamAtEnd(const MovieStream* s);
// When a new file waits: the reader moves to its start (0); else 0xFFFF.
uint16_t MovieStreamRestart(MovieStream* s);
// The whole open file is in the ring and no other file is queued.
bool MovieStreamAllRead(MovieStream* s);

// Starts the joinable prefetch thread (fills of kMoviePrefetchBytes every
// 25 ms); false when it cannot start. Stop asks it to end and joins it.
bool MoviePrefetchStart(MovieStream* s);
void MoviePrefetchStop(MovieStream* s);
