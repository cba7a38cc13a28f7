// The movie stream reader: ring geometry, wrapped records, short reads, the
// file's end, and records passed from the prefetch thread to the reader.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "flic_builder.h"
#include "media/movie_stream.h"
#include "platform/runtime.h"
#include "report_capture.h"

namespace {

// Drives the stream by hand: MovieStreamSetFile names a file, MovieStreamFill opens it and reads
// it into the ring, and MovieStreamRead hands out pieces or says why it can't. The last test
// leaves the filling to the prefetch thread instead. File contents come from a formula that drifts
// every 251 bytes, so a piece taken from the wrong offset does not match.
Bytes Pattern(size_t n) {
  Bytes b(n);
  for (size_t i = 0; i < n; ++i) b[i] = uint8_t(i * 7 + i / 251);
  return b;
}

// The next `short_reads` reads of the services table return half of what was asked.
struct ShortReads {
  // Static because the services table holds a plain function pointer, and a lambda converted to
  // one can't capture; only one ShortReads can therefore be in use at a time.
  static inline int left = 0;
  static inline size_t (*real)(HostFile, void*, size_t) = nullptr;
  ShortReads(int count) {
    left = count;
    real = sys_services()->Read;
    // With a count of 3, the first three reads ask the real function for n / 2 bytes and later
    // ones for all n.
    sys_services()->Read = [](HostFile f, void* b, size_t n) { return real(f, b, left-- > 0 ? n / 2 : n); };
  }
  ~ShortReads() { sys_services()->Read = real; }
};

struct Stream {
  std::unique_ptr<MovieStream> s = std::make_unique<MovieStream>();
  Stream(uint32_t ring, uint32_t record) { EXPECT_EQ(MovieStreamInit(s.get(), ring, record), 0); }
  ~Stream() { MovieStreamFree(s.get()); }
  // Takes n bytes, filling while it must wait; the restart of a new file is passed over.
  Bytes Take(uint32_t n) {
    // A restart status neither returns nor fills, so the loop simply reads again; the limit turns
    // a stream that never delivers into a failure, not a hang.
    for (int tries = 0; tries < 1000; ++tries) {
      const uint8_t* piece;
      const int status = MovieStreamRead(s.get(), n, &piece);
      // Copied out, since the piece points into memory the stream owns and later fills may reuse.
      if (status == kMovieStreamPiece) return Bytes(piece, piece + n);
      EXPECT_NE(status, kMovieStreamTooLarge);
      if (status == kMovieStreamWait) MovieStreamFill(s.get(), kMoviePrefetchBytes);
    }
    ADD_FAILURE() << "no piece of " << n;
    return {};
  }
};

TEST(MovieStream, RingIsWholeUnits) {
  // 488424 bytes hold 238 whole units of 2048, and the 1000 left over are dropped.
  Stream st(487424 + 1000, 65536);
  EXPECT_EQ(st.s->ring_size, 487424u);
  EXPECT_EQ(st.s->ring_size / kMovieStreamUnit, 238u);
}

TEST(MovieStream, WithTheReaderAtTheStartTheWriterStopsAUnitBeforeTheEnd) {
  const std::string path = WriteScratch("long.cmv", Pattern(100000));
  Stream st(16384, 4096);
  MovieStreamSetFile(st.s.get(), path.c_str(), 0);
  int fills = 0;
  while (MovieStreamFill(st.s.get(), kMoviePrefetchBytes) == MovieFillResult::kFilled) ASSERT_LT(++fills, 20);
  // 14336 bytes, seven of the eight units, although the file has far more to give.
  EXPECT_EQ(st.s->write_pos.load(), 16384u - kMovieStreamUnit);
  EXPECT_TRUE(MovieStreamHasData(st.s.get(), 16384 - kMovieStreamUnit));
}

TEST(MovieStream, PiecesComeInOrderAcrossTheRingEndAndShortReads) {
  const Bytes file = Pattern(60000);
  const std::string path = WriteScratch("wrap.cmv", file);
  for (int short_reads : {0, 3}) {
    SCOPED_TRACE(short_reads);
    Stream st(16384, 8192);
    MovieStreamSetFile(st.s.get(), path.c_str(), 8);  // the preamble is skipped
    ShortReads injected(short_reads);
    size_t at = 8;
    // Counted from the file's start, the 2500-byte piece covers offset 16384 and the 7999-byte
    // piece covers 32768, the multiples of the ring size; every size stays under the 8192 record
    // limit.
    for (uint32_t n : {3000u, 5000u, 7000u, 2500u, 8000u, 6100u, 1u, 7999u, 4000u}) {
      const Bytes piece = st.Take(n);
      ASSERT_EQ(piece, Bytes(file.begin() + long(at), file.begin() + long(at + n))) << at;
      at += n;
    }
  }
}

TEST(MovieStream, TheFilesEndAndOversizedRecords) {
  Reports reports;
  const Bytes file = Pattern(5000);
  const std::string path = WriteScratch("short.cmv", file);
  Stream st(16384, 8192);
  MovieStreamSetFile(st.s.get(), path.c_str(), 8);
  const uint8_t* piece;
  // Setting a file only leaves a request; the first fill acts on it.
  EXPECT_EQ(MovieStreamRead(st.s.get(), 10, &piece), kMovieStreamWait);  // no file yet
  EXPECT_FALSE(MovieStreamAllRead(st.s.get()));
  MovieStreamFill(st.s.get(), kMoviePrefetchBytes);
  // The position counts from the file's start, so it is 5000 and not the 4992 bytes after the
  // preamble.
  EXPECT_EQ(st.s->write_pos.load(), 5000u);  // only the bytes read
  EXPECT_TRUE(MovieStreamAllRead(st.s.get()));
  EXPECT_EQ(MovieStreamFill(st.s.get(), kMoviePrefetchBytes), MovieFillResult::kIdle);
  EXPECT_EQ(st.Take(4990), Bytes(file.begin() + 8, file.begin() + 4998));
  // Asking for more than is left waits even though the file has been read to its end; the caller
  // has to tell the two apart with MovieStreamAllRead.
  EXPECT_EQ(MovieStreamRead(st.s.get(), 3, &piece), kMovieStreamWait);  // 2 bytes left
  EXPECT_EQ(MovieStreamRead(st.s.get(), 9000, &piece), kMovieStreamTooLarge);
  // Only the oversized request is reported; waiting is not an error.
  EXPECT_EQ(reports.seen.size(), 1u);
  // The two refused requests consumed nothing, so the last two bytes are still there.
  EXPECT_EQ(MovieStreamRead(st.s.get(), 2, &piece), kMovieStreamPiece);
  EXPECT_EQ(piece[1], file[4999]);
}

TEST(MovieStream, ANewFileRestartsTheReader) {
  const std::string first = WriteScratch("one.cmv", Pattern(3000));
  const Bytes second_bytes = Pattern(4000);
  // Reversed, so its first byte is the pattern's byte 3999 and leftovers of the first file would
  // be noticed.
  const std::string second = WriteScratch("two.cmv", Bytes(second_bytes.rbegin(), second_bytes.rend()));
  Stream st(16384, 8192);
  MovieStreamSetFile(st.s.get(), first.c_str(), 0);
  MovieStreamFill(st.s.get(), kMoviePrefetchBytes);
  const uint8_t* piece;
  EXPECT_EQ(MovieStreamRead(st.s.get(), 100, &piece), kMovieStreamRestarted);
  EXPECT_EQ(MovieStreamRead(st.s.get(), 100, &piece), kMovieStreamPiece);
  MovieStreamSetFile(st.s.get(), second.c_str(), 0);
  MovieStreamFill(st.s.get(), kMoviePrefetchBytes);
  EXPECT_TRUE(MovieStreamAtEnd(st.s.get()));
  // The 2900 unread bytes of the first file are dropped: the reader hears of the restart before it
  // gets any byte of the new file.
  EXPECT_EQ(MovieStreamRead(st.s.get(), 100, &piece), kMovieStreamRestarted);
  ASSERT_EQ(MovieStreamRead(st.s.get(), 4, &piece), kMovieStreamPiece);
  EXPECT_EQ(piece[0], second_bytes[3999]);
  EXPECT_EQ(MovieStreamRestart(st.s.get()), 0xFFFF);
}

// Records of random sizes, each a 4-byte length and bytes of its own, pass from
// the prefetch thread to this thread whole and in order.
TEST(MovieStream, TwoThreadsPassRandomRecords) {
  Bytes file(8, 0);
  std::vector<Bytes> records;
  uint32_t seed = 12345;
  for (int i = 0; i < 300; ++i) {
    seed = seed * 1664525u + 1013904223u;
    // Sizes run from 0 to 11999, below the 16384 record limit, and the fixed seed makes them the
    // same on each run.
    const uint32_t n = (seed >> 8) % 12000;
    Bytes r(n);
    for (uint32_t k = 0; k < n; ++k) r[k] = uint8_t(seed >> (k % 24) ^ k);
    PutU32(&file, n);
    file.insert(file.end(), r.begin(), r.end());
    records.push_back(r);
  }
  const std::string path = WriteScratch("records.cmv", file);
  Stream st(65536, 16384);
  MovieStreamSetFile(st.s.get(), path.c_str(), 8);
  ASSERT_TRUE(MoviePrefetchStart(st.s.get()));
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  auto take = [&](uint32_t n) -> const uint8_t* {
    for (;;) {
      const uint8_t* piece;
      const int status = MovieStreamRead(st.s.get(), n, &piece);
      if (status == kMovieStreamPiece) return piece;
      // Checked on every status but a piece, so a stalled thread ends in a failed assertion and
      // not an endless loop.
      if (std::chrono::steady_clock::now() > deadline) return nullptr;
      if (status == kMovieStreamWait) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  };
  for (size_t i = 0; i < records.size(); ++i) {
    const uint8_t* head = take(4);
    ASSERT_NE(head, nullptr) << i;
    // The length is low byte first and is copied out of the ring before the next take.
    const uint32_t n = uint32_t(head[0] | head[1] << 8 | head[2] << 16 | head[3] << 24);
    ASSERT_EQ(n, records[i].size()) << i;
    // An empty record has no body, so the next four bytes are already the following length.
    if (n == 0) continue;
    const uint8_t* body = take(n);
    ASSERT_NE(body, nullptr) << i;
    ASSERT_EQ(Bytes(body, body + n), records[i]) << i;
  }
  MoviePrefetchStop(st.s.get());
  EXPECT_FALSE(st.s->thread.joinable());
  EXPECT_EQ(st.s->running.load(), 0u);
}

}  // namespace
