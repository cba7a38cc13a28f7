// The frame splitter: chunk walking, the chunk size checks, palettes and
// morphs, interactive chunks, and the codec table.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "media/movie_codec_tables.h"
#include "media/movie_frame.h"
#include "platform/runtime.h"
#include "report_capture.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Feeds hand-built frame bodies to the movie frame splitter and checks its return value together
// with what it hands to its callbacks. Splitter registers the block codec and records images,
// interactive chunks and palette calls; its Split() takes one body through the split and the
// finish step, and the palette carries over to the next call. Chunk sizes are big-endian while the
// values inside chunks are little-endian. Chunk() adds no pad byte, so a test that wants one
// appends it.
Bytes Chunk(const char* tag, const Bytes& data) {
  Bytes b(tag, tag + 4);
  const uint32_t n = uint32_t(data.size());
  for (int i = 3; i >= 0; --i) b.push_back(uint8_t(n >> (8 * i)));
  b.insert(b.end(), data.begin(), data.end());
  return b;
}

Bytes Cat(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

Bytes Le16s(std::initializer_list<int> values) {
  Bytes b;
  for (int v : values) {
    b.push_back(uint8_t(v));
    b.push_back(uint8_t(unsigned(v) >> 8));
  }
  return b;
}

// An 8x8 raw block-codec object of one colour, sequence 0.
Bytes RawObject(uint8_t colour, int16_t x = 0, int16_t y = 0) {
  Bytes b{kMovieBlockCodec, 0};
  Bytes pos = Le16s({x, y, 8, 8});
  b.insert(b.end(), pos.begin(), pos.end());
  b.resize(kMovieCodecDataAt, 0);
  b.insert(b.end(), 64, colour);
  return b;
}

// The callbacks get this as their user pointer, so a Splitter must stay at its address. They are
// lambdas without captures because they are stored as plain function pointers.
struct Splitter {
  std::unique_ptr<MovieSplitter> s = std::make_unique<MovieSplitter>();
  std::unique_ptr<MovieCodec> codec = std::make_unique<MovieCodec>();
  std::vector<MovieFrameImage> images;
  std::vector<Bytes> iact;
  std::vector<std::pair<int, int>> palettes;  // clear, changed
  MoviePlacement placement{0, 0, 32, 32};
  Splitter() {
    MovieFrameOpen(s.get(), [](void* u, const uint8_t* d, uint32_t n, uint32_t) {
      static_cast<Splitter*>(u)->iact.emplace_back(d, d + n);
    }, this);
    MovieSetPaletteCallback(s.get(), [](void* u, const uint8_t*, int clear, uint16_t changed) {
      static_cast<Splitter*>(u)->palettes.emplace_back(clear, changed);
    });
    s->image_sink = [](void* u, const MovieFrameImage& i) { static_cast<Splitter*>(u)->images.push_back(i); };
    s->image_user = this;
    const MovieCodecEntry entry{MovieBlockCodecEntry, codec.get()};
    const uint8_t byte = kMovieBlockCodec;
    MovieCodecRegister(s.get(), 1, &entry, &byte, 32, 32);
  }
  // The codecs are closed first, while both the splitter's table and the codec object they refer
  // to still exist.
  ~Splitter() {
    MovieCodecCloseAll(s.get());
    MovieFrameClose(s.get());
  }
  uint16_t Split(const Bytes& body) {
    const uint16_t r = MovieFrameSplit(s.get(), placement, 0, 0, body.data(), uint32_t(body.size()), 0);
    MovieFrameFinish(s.get());
    return r;
  }
};

TEST(MovieFrame, ShortOrOverlongChunksEndThePlayback) {
  // The size cases stop one byte short of their limit. XPAL needs 4 bytes plus 768 16-bit deltas,
  // 1540, and with sub-command 512 another 768 palette bytes, 2308; the bodies hold 1539 and 2307.
  const struct {
    const char* name;
    Bytes body;
  } cases[] = {
      {"FOBJ under its 10-byte head", Chunk("FOBJ", Bytes(9, 0))},
      {"a block-codec FOBJ under 40", Chunk("FOBJ", Cat({Bytes{kMovieBlockCodec}, Bytes(38, 0)}))},
      {"IACT under 18", Chunk("IACT", Bytes(17, 0))},
      {"NPAL under 768", Chunk("NPAL", Bytes(767, 0))},
      {"XPAL 0 under 1540", Chunk("XPAL", Cat({Le16s({0, 0}), Bytes(1535, 0)}))},
      {"XPAL 512 under 2308", Chunk("XPAL", Cat({Le16s({0, 512}), Bytes(2303, 0)}))},
      {"XPAL under its sub-command", Chunk("XPAL", Bytes(3, 0))},
      {"GOST under 6", Chunk("GOST", Bytes(5, 0))},
      {"SKIP under 4", Chunk("SKIP", Bytes(3, 0))},
      {"TRES under 18", Chunk("TRES", Bytes(17, 0))},
      {"a chunk past its record", [] {
         Bytes b = Chunk("TEXT", Bytes(10, 0));
         b.resize(b.size() - 1);
         return b;
       }()},
      {"a head cut by the record's end", Cat({Chunk("TEXT", {}), Bytes{'T', 'E', 'X', 'T', 0}})},
      {"a lower-case tag", Chunk("FoBJ", Bytes(4, 0))},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Reports reports;
    Splitter sp;
    // A good palette comes before the fault and a good object after it, so an empty image list
    // shows that the walk stopped there.
    const Bytes body = Cat({Chunk("NPAL", Bytes(768, 1)), c.body, Chunk("FOBJ", RawObject(5))});
    EXPECT_EQ(sp.Split(body), kMovieFrameFailed);
    EXPECT_EQ(reports.seen.size(), 1u);
    EXPECT_TRUE(sp.images.empty());  // nothing after the fault is decoded
  }
}

TEST(MovieFrame, PadsUnknownTagsObjectsAndGhosts) {
  Splitter sp;
  const Bytes odd = Chunk("ZZ9Z", {1, 2, 3});
  // The first odd-sized chunk is followed by a pad byte and the second is not, and both must lead
  // to the next chunk. The second GOST shows the object again, moved by (8, 2). The last FOBJ
  // names codec 7, which is not registered; it yields no image but does not fail the frame.
  const Bytes body = Cat({Chunk("GOST", Le16s({0, 4, 4})),  // no object yet: skipped
                          Chunk("FOBJ", RawObject(5)), odd, Bytes{0}, Chunk("GOST", Le16s({1, 8, 2})), odd,
                          Chunk("IACT", Bytes(20, 9)), Chunk("FOBJ", Cat({Bytes{7}, Bytes(20, 0)}))});
  EXPECT_EQ(sp.Split(body), 0);
  ASSERT_EQ(sp.images.size(), 2u);
  EXPECT_EQ(sp.images[0].x, 0);
  EXPECT_EQ(sp.images[1].x, 8);
  EXPECT_EQ(sp.images[1].y, 2);
  ASSERT_EQ(sp.iact.size(), 1u);
  EXPECT_EQ(sp.iact[0], Bytes(20, 9));
  EXPECT_EQ(MovieDecodeObject(sp.s.get(), sp.placement, 0, 0, 0, Bytes(20, 7).data(), 20), 0xFFFF);
}

TEST(MovieFrame, PalettesAndMorphs) {
  Splitter sp;
  Bytes colours(768, 10);
  Bytes deltas;
  for (int i = 0; i < 768; ++i) {
    deltas.push_back(8);
    deltas.push_back(0);
  }
  EXPECT_EQ(sp.Split(Chunk("NPAL", colours)), 0);
  EXPECT_EQ(sp.palettes.back(), std::make_pair(1, 2));
  EXPECT_EQ(sp.Split({}), 0);
  EXPECT_EQ(sp.palettes.back(), std::make_pair(0, 0));  // called every frame, unchanged now
  EXPECT_EQ(sp.Split(Chunk("XPAL", Cat({Le16s({0, 512}), deltas, Bytes(768, 20)}))), 0);
  EXPECT_EQ(sp.s->palette[0], 20);
  // One step of 8 is too small to change a colour, but sixteen add up to 128 and raise 20 to 21.
  // This fits deltas counted in 1/128 of a colour step, with the fraction kept from one frame to
  // the next.
  for (int step = 0; step < 16; ++step) {
    EXPECT_EQ(sp.Split(Chunk("XPAL", Le16s({0, 1}))), 0);
    EXPECT_EQ(sp.palettes.back(), std::make_pair(0, 1));
  }
  EXPECT_EQ(sp.s->palette[0], 21);
  EXPECT_EQ(sp.s->palette[767], 21);
}

TEST(MovieFrame, SelectionAndCodecTable) {
  Splitter sp;
  EXPECT_FALSE(MovieChunkEnabled(sp.s.get(), 1));
  EXPECT_FALSE(MovieChunkEnabled(sp.s.get(), 0));
  EXPECT_FALSE(MovieChunkEnabled(sp.s.get(), 1025));
  // With the empty selection a SKIP never skips.
  EXPECT_EQ(sp.Split(Cat({Chunk("SKIP", Le16s({3, 0})), Chunk("FOBJ", RawObject(5))})), 0);
  EXPECT_EQ(sp.images.size(), 1u);
  int closes = 0;
  // A static can be used in a lambda without a capture, which the function pointer rules out. It
  // points at a local that is destroyed before sp, so the table has to be emptied by
  // MovieCodecCloseAll before the test ends, or the destructor would count through a dangling
  // pointer.
  static int* counter;
  counter = &closes;
  const MovieCodecEntry probe{[](void*, int command, const MovieDecodeCall&) {
                                if (command == kMovieCodecCloseCommand) ++*counter;
                                return 0;
                              },
                              nullptr};
  const MovieCodecEntry failing{[](void*, int, const MovieDecodeCall&) { return 1; }, nullptr};
  const MovieCodecEntry entries[] = {probe, failing};
  const uint8_t bytes[] = {255, 3};
  // The two arrays run in parallel: slot 255 gets probe and slot 3 gets failing.
  MovieCodecRegister(sp.s.get(), 2, entries, bytes, 32, 32);
  EXPECT_EQ(sp.s->codecs[kMovieBlockCodec].call, nullptr);  // the table was emptied first
  EXPECT_NE(sp.s->codecs[255].call, nullptr);
  EXPECT_EQ(sp.s->codecs[3].call, nullptr);  // its initialisation failed
  MovieCodecCloseAll(sp.s.get());
  EXPECT_EQ(closes, 1);
  EXPECT_EQ(sp.s->codecs[255].call, nullptr);
}

}  // namespace
