/*
 * Reads movie files into a ring and hands out records as unbroken pieces of memory. The writer,
 * either the prefetch thread or a direct caller of MovieStreamFill, advances the write position,
 * and the reader advances the read position; the queued file name has its own lock. A newly opened
 * file is written behind the old data, and the next read jumps to its start and reports a restart.
 * An extra area after the ring takes the wrapped tail of a record.
 */
#include "media/movie_stream.h"

#include <algorithm>
#include <chrono>
#include <cstring>

#include "platform/runtime.h"

namespace {

// Equal positions mean an empty ring, so the writer must not catch up with the reader.
uint32_t Ahead(const MovieStream* s, uint32_t r, uint32_t w) { return w >= r ? w - r : s->ring_size - r + w; }

void CloseFile(MovieStream* s) {
  if (s->file) sys_services()->Close(s->file);
  s->file = nullptr;
  s->has_file.store(0);
}

// Free room for the writer at w with the reader at r; 0 when below one unit.
uint32_t FreeSpace(const MovieStream* s, uint32_t r, uint32_t w) {
  uint32_t room;
  if (r > w) {
    // At least one unit stays free below the reader: a distance of two and a half units gives one
    // unit of room.
    room = r - w >= 2 * kMovieStreamUnit ? (r - w - kMovieStreamUnit) & ~(kMovieStreamUnit - 1) : 0;
  } else if (r == 0) {
    // Filling to the end would wrap the writer to 0, onto the reader, and the full ring would look
    // empty.
    room = s->ring_size - w > kMovieStreamUnit ? s->ring_size - w - kMovieStreamUnit : 0;
  } else {
    return s->ring_size - w;
  }
  return room >= kMovieStreamUnit ? room : 0;
}

void ThreadMain(MovieStream* s) {
  using namespace std::chrono_literals;
  s->running.store(1);
  while (!s->stop.load()) {
    const bool idle = MovieStreamFill(s, kMoviePrefetchBytes) == MovieFillResult::kIdle;
    // An idle thread rests 100 ms, in slices of 25 so that a stop request is noticed soon.
    for (int i = 0; i < (idle ? 4 : 1) && !s->stop.load(); ++i) std::this_thread::sleep_for(25ms);
  }
  s->running.store(0);
}

}  // namespace

int MovieStreamInit(MovieStream* s, uint32_t ring_bytes, uint32_t record_bytes) {
  if (s->users > 0) {
    ++s->users;
    return 0;
  }
  // Rounded down to whole units; fewer than two would leave no room beside the gap.
  const uint32_t ring = ring_bytes & ~(kMovieStreamUnit - 1);
  if (ring < 2 * kMovieStreamUnit) return 1;
  s->block = static_cast<uint8_t*>(sys_services()->Allocate(size_t(ring) + record_bytes));
  if (!s->block) {
    SYS_REPORT("movie stream: no memory for a ring of %u bytes and %u record bytes", ring, record_bytes);
    return 1;
  }
  std::memset(s->block, 0, size_t(ring) + record_bytes);
  s->ring_size = ring;
  s->record_size = record_bytes;
  s->users = 1;
  MovieStreamRewind(s);
  return 0;
}

void MovieStreamFree(MovieStream* s) {
  if (s->users <= 0 || --s->users > 0) return;
  // The thread has to be gone before the file and the memory it uses are released.
  MoviePrefetchStop(s);
  CloseFile(s);
  sys_services()->Free(s->block);
  s->block = nullptr;
  s->ring_size = s->record_size = 0;
}

void MovieStreamRewind(MovieStream* s) {
  s->read_pos.store(0);
  s->write_pos.store(0);
  s->pending = 0;
  s->first_block_offset = 0;
  s->rewind_point = 0;
  s->new_file.store(0);
  s->data_arrived.store(0);
  CloseFile(s);
}

// Only queues the name; the next fill opens it. A second call before that replaces the first.
void MovieStreamSetFile(MovieStream* s, const char* name, uint32_t start_offset) {
  std::lock_guard<std::mutex> hold(s->queue_lock);
  s->queued_name = name ? name : "";
  s->queued_offset = start_offset;
  s->open_pending = true;
}

int MovieStreamOpenFile(MovieStream* s) {
  std::string name;
  uint32_t offset;
  {
    std::lock_guard<std::mutex> hold(s->queue_lock);
    if (!s->open_pending) return -1;
    s->open_pending = false;
    name = s->queued_name;
    offset = s->queued_offset;
  }
  HostServices* host = sys_services();
  HostFile f = host->Open(name.c_str(), "rb");
  // The old file is still open at this point, so a name that fails to open leaves it in use.
  if (!f) {
    SYS_REPORT("%s: cannot open the movie", name.c_str());
    return -2;
  }
  CloseFile(s);
  long size = -1;
  if (host->Seek(f, 0, 2) == 0) size = host->Tell(f);
  const uint32_t length = size < 0 ? 0 : size > long(UINT32_MAX) ? UINT32_MAX : uint32_t(size);
  // Reading starts on a unit boundary, and the remainder is skipped by the first read: an offset
  // of one unit plus 10 starts at that unit and skips 10 bytes.
  const uint32_t start = std::min(offset, length) & ~(kMovieStreamUnit - 1);
  host->Seek(f, long(start), 0);
  s->file = f;
  s->file_size.store(length);
  s->file_pos.store(start);
  s->first_block_offset = std::min(offset, length) - start;
  s->rewind_point = s->write_pos.load();
  s->data_arrived.store(0);
  // Set after the rewind point and the offset, because the reader uses both as soon as it sees
  // this flag.
  s->new_file.store(1);
  s->has_file.store(1);
  return 0;
}

MovieFillResult MovieStreamFill(MovieStream* s, uint32_t maximum) {
  const bool opened_now = MovieStreamOpenFile(s) == 0;
  const uint32_t pos = s->file_pos.load();
  const uint32_t size = s->file_size.load();
  if (!s->file || pos >= size) return MovieFillResult::kIdle;
  const uint32_t w = s->write_pos.load();
  const uint32_t room = FreeSpace(s, s->read_pos.load(), w);
  if (room == 0) return MovieFillResult::kIdle;
  // The first fill of a new file may take a whole record area, whatever the maximum.
  const uint32_t amount = std::min(room, opened_now ? std::max(s->record_size, kMovieStreamUnit) : maximum);
  const uint32_t bytes = std::min(amount, size - pos);
  const size_t got = sys_services()->Read(s->file, s->block + w, bytes);
  if (got != bytes) {  // read the same range again next time
    sys_services()->Seek(s->file, long(pos), 0);
    return MovieFillResult::kFilled;
  }
  const uint32_t next = w + bytes;  // at the file's end only the bytes read
  s->write_pos.store(next >= s->ring_size ? 0 : next);
  s->file_pos.store(pos + bytes);  // after the write position: all read means all written
  if (s->new_file.load()) s->data_arrived.store(1);
  return MovieFillResult::kFilled;
}

bool MovieStreamHasData(const MovieStream* s, uint32_t n) {
  return Ahead(s, s->read_pos.load(), s->write_pos.load()) >= n;
}

// The piece points into the ring and holds until the next read, which gives its bytes back to the
// writer. After a wait the same request can be repeated, as no new bytes were taken.
int MovieStreamRead(MovieStream* s, uint32_t n, const uint8_t** piece) {
  *piece = nullptr;
  if (!s->has_file.load() || !s->block) return kMovieStreamWait;
  const uint32_t offset = s->first_block_offset;
  // A request this large could never be met, because the writer leaves a gap in the ring; waiting
  // for it would not end.
  if (uint64_t(n) + offset > s->record_size || n >= s->ring_size - kMovieStreamUnit) {
    SYS_REPORT("movie stream: a record of %u bytes is larger than the record area of %u", n, s->record_size);
    return kMovieStreamTooLarge;
  }
  uint32_t r = s->read_pos.load() + s->pending;
  if (r >= s->ring_size) r -= s->ring_size;
  s->read_pos.store(r);
  s->pending = 0;
  if (s->new_file.load() && MovieStreamRestart(s) == 0) return kMovieStreamRestarted;
  const uint32_t want = n + offset;
  if (!MovieStreamHasData(s, want)) return kMovieStreamWait;
  s->pending = want;
  // With a ring of 65536, a read position of 65000 and 1000 bytes wanted, the 464 wrapped bytes
  // are copied behind the ring so that the record is in one run.
  if (r + want > s->ring_size) std::memcpy(s->block + s->ring_size, s->block, r + want - s->ring_size);
  s->first_block_offset = 0;
  *piece = s->block + r + offset;
  return kMovieStreamPiece;
}

// True from the first data of a new file until the reader restarts on it.
bool MovieStreamAtEnd(const MovieStream* s) { return s->new_file.load() && s->data_arrived.load(); }

uint16_t MovieStreamRestart(MovieStream* s) {
  if (!s->new_file.load()) return 0xFFFF;
  s->read_pos.store(s->rewind_point);
  s->new_file.store(0);
  s->data_arrived.store(0);
  s->pending = 0;
  return 0;
}

bool MovieStreamAllRead(MovieStream* s) {
  // The lock makes a file that is queued but not yet opened count as still to be read.
  std::lock_guard<std::mutex> hold(s->queue_lock);
  return !s->open_pending && s->has_file.load() && s->file_pos.load() >= s->file_size.load();
}

bool MoviePrefetchStart(MovieStream* s) {
  // Cleared before the thread exists, so that it does not leave its loop at once. Starting twice
  // keeps the running thread.
  s->stop.store(0);
  if (s->thread.joinable()) return true;
  try {
    s->thread = std::thread(ThreadMain, s);
  } catch (const std::system_error&) {
    SYS_REPORT("movie stream: the prefetch thread cannot start");
    return false;
  }
  return true;
}

void MoviePrefetchStop(MovieStream* s) {
  if (!s->thread.joinable()) return;
  s->stop.store(1);
  // Waits for a fill in progress to finish, after which the caller alone uses the file.
  s->thread.join();
  s->stop.store(0);
}
