// Decoding a 640x480 picture a frame: the FLIC decoder on a run-length first
// frame and delta frames from a file, the block codec on block-coded objects
// from memory, and the floor beside them, a memcpy of 640x480 bytes; the demo
// movie (120 frames) from memory through the splitter and the codec, lossless
// and lossy, the player's copy of a decoded frame, and the FLIC decoder on an
// FLC of the same frames.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "media/flic.h"
#include "media/movie_codec.h"
#include "media/movie_codec_tables.h"
#include "media/movie_frame.h"
#include "media/movie_player.h"
#include "platform/runtime.h"

namespace {

// Measures how fast 640x480 pictures are decoded and copied. The first functions put together FLIC
// chunks, frames and a whole file byte by byte, and CodecObject does the same for the block codec;
// others read the demo movies from the data directory. Each benchmark prepares its input before
// the timed loop and then takes one picture an iteration, starting again when the input runs out.
// The items reported are pixels, so the rates can be compared with each other and with the plain
// copy.
constexpr int kW = 640, kH = 480;
using Bytes = std::vector<uint8_t>;

// Low byte first, as FLIC files store numbers. Higher bits than the sixteenth are dropped.
void U16(Bytes* b, uint32_t v) {
  b->push_back(uint8_t(v));
  b->push_back(uint8_t(v >> 8));
}
void U32(Bytes* b, uint32_t v) {
  U16(b, v & 0xFFFF);
  U16(b, v >> 16);
}
// The size stored counts the chunk's own header: 4 bytes of size and 2 of type make the 6.
Bytes Chunk(uint16_t type, const Bytes& data) {
  Bytes b;
  U32(&b, uint32_t(data.size() + 6));
  U16(&b, type);
  b.insert(b.end(), data.begin(), data.end());
  return b;
}
// The header is 16 bytes and counted in the size: 4 of size, 2 of type, 2 for the number of
// chunks, here 1, and 8 left zero.
Bytes Frame(const Bytes& chunk) {
  Bytes b;
  U32(&b, uint32_t(chunk.size() + 16));
  U16(&b, kFlicFrameType);
  U16(&b, 1);
  b.insert(b.end(), 8, 0);
  b.insert(b.end(), chunk.begin(), chunk.end());
  return b;
}

// A BYTE_RUN frame of literal stripes, then 30 DELTA_FLC frames each changing
// every other line in runs and literals.
std::string WriteFlicFile() {
  Bytes run;
  for (int y = 0; y < kH; ++y) {
    // Each line opens with a packet count, which decoders of FLC files ignore in favour of the
    // line's width.
    run.push_back(0);
    for (int x = 0; x < kW; x += 64) {
      // In a BYTE_RUN chunk a negative count announces literal bytes, so ten packets of 64 make up
      // the 640 pixels.
      run.push_back(uint8_t(-64));
      for (int i = 0; i < 64; ++i) run.push_back(uint8_t(x + i + y));
    }
  }
  Bytes frames = Frame(Chunk(kFlicByteRun, run));
  for (int f = 0; f < 30; ++f) {
    Bytes d;
    // The number of lines that carry packets, not the number of lines passed over.
    U16(&d, kH / 2);
    for (int y = 0; y < kH / 2; ++y) {
      if (y) U16(&d, 0xFFFF);  // skip a line
      U16(&d, 10);
      for (int p = 0; p < 10; ++p) {
        // Columns to skip before the packet: none at the start of the line, then 8 each time.
        d.push_back(p ? 8 : 0);
        // Counts are in words of two bytes, and the sign means the reverse of BYTE_RUN: 12 is 24
        // literal bytes, -20 is one word repeated over 40 pixels. Five of each and nine skips of 8
        // end at column 392, inside the line.
        d.push_back(p % 2 ? uint8_t(-20) : 12);
        if (p % 2) {
          d.push_back(uint8_t(f));
          d.push_back(uint8_t(p));
        } else {
          for (int i = 0; i < 24; ++i) d.push_back(uint8_t(i + f));
        }
      }
    }
    frames = [&] {
      Bytes all = frames;
      Bytes fr = Frame(Chunk(kFlicDeltaFlc, d));
      all.insert(all.end(), fr.begin(), fr.end());
      return all;
    }();
  }
  Bytes file;
  U32(&file, uint32_t(128 + frames.size()));
  U16(&file, kFlicMagicFlc);
  // The first full frame and the 30 deltas.
  U16(&file, 31);
  U16(&file, kW);
  U16(&file, kH);
  // Byte 80 of the header holds the offset of the first frame, which follows directly after the
  // 128 header bytes.
  file.resize(80, 0);
  U32(&file, 128);
  file.resize(128, 0);
  file.insert(file.end(), frames.begin(), frames.end());
  const std::string path = "/tmp/media_bench_decode.flc";
  FILE* out = std::fopen(path.c_str(), "wb");
  std::fwrite(file.data(), 1, file.size(), out);
  std::fclose(out);
  return path;
}

// Decodes the file's frames one an iteration, reopening it at its end.
void DecodeFlicFrames(benchmark::State& state, const std::string& path) {
  // One buffer for the whole run, because a delta frame changes only part of the picture left by
  // the frame before.
  Bytes pixels(size_t(kW) * kH);
  FlicTarget target{pixels.data(), kW, kH, kW, 8};
  FlicFile flic{};
  if (FlicOpen(&flic, path.c_str()) != 0) {
    state.SkipWithError((path + " is missing: build the data target").c_str());
    return;
  }
  int64_t frames = 0;
  for (auto _ : state) {
    // At the end of the file no frame has been decoded. The reopening is kept out of the time, but
    // the first frame is then decoded inside it, so each iteration stands for one frame.
    if (FlicDecodeFrame(&flic, &target, nullptr) == kFlicAllRead) {
      state.PauseTiming();
      FlicClose(&flic);
      FlicOpen(&flic, path.c_str());
      state.ResumeTiming();
      FlicDecodeFrame(&flic, &target, nullptr);
    }
    ++frames;
  }
  FlicClose(&flic);
  state.SetItemsProcessed(frames * kW * kH);
  state.counters["frames/s"] = benchmark::Counter(double(frames), benchmark::Counter::kIsRate);
}

// The file is written before the timed loop begins. The result is a mean over one full frame and
// 30 deltas.
void BM_FlicDecodeFrame(benchmark::State& state) { DecodeFlicFrames(state, WriteFlicFile()); }
BENCHMARK(BM_FlicDecodeFrame);

// Block-coded objects: a mix of motion copies, fills, patterns and split blocks.
Bytes CodecObject(int16_t sequence) {
  Bytes b{1, 0};
  for (int v : {0, 0, kW, kH}) U16(&b, uint32_t(v));
  // 2 + 8 bytes so far, padded to 14; with the 26 of the head the blocks begin at byte 40.
  b.resize(14, 0);
  Bytes head(26, 0);
  head[0] = uint8_t(sequence);
  head[2] = kMovieBlocks;
  head[3] = 1;
  b.insert(b.end(), head.begin(), head.end());
  // 80 x 60 = 4800 blocks. The four kinds take 1, 2, 4 and 9 bytes, so 16 for every four blocks
  // and 19200 for the picture.
  for (int i = 0; i < (kW / 8) * (kH / 8); ++i) {
    switch (i % 4) {
      // Kept below 200, clear of the codes from 252 up that open the other kinds.
      case 0: b.push_back(uint8_t(i % 200)); break;
      case 1: b.insert(b.end(), {254, uint8_t(i)}); break;
      case 2: b.insert(b.end(), {253, uint8_t(i), 3, 9}); break;
      default: b.insert(b.end(), {255, 0, 254, 7, 252, 253, 5, 1, 2}); break;
    }
  }
  return b;
}

// Takes each decoded picture and marks its address as used, so the compiler cannot drop the work
// as unneeded.
void Sink(void*, const MovieFrameImage& image) { benchmark::DoNotOptimize(image.image); }

void BM_MovieCodecBlocks(benchmark::State& state) {
  static MovieCodec codec;
  MovieCodecInit(&codec, kW, kH);
  const MoviePlacement placement{0, 0, kW, kH};
  std::vector<Bytes> objects;
  // Built ahead, so only decoding is timed. The sequence numbers run from 0 to 15 and start again
  // at 0 as the loop goes round.
  for (int16_t s = 0; s < 16; ++s) objects.push_back(CodecObject(s));
  size_t n = 0;
  for (auto _ : state) {
    const Bytes& o = objects[n++ % objects.size()];
    MovieCodecDecode(&codec, placement, 0, 0, o.data(), uint32_t(o.size()), 0, Sink, nullptr);
  }
  state.SetItemsProcessed(int64_t(n) * kW * kH);
  MovieCodecClose(&codec);
}
BENCHMARK(BM_MovieCodecBlocks);

void BM_CopyFloor(benchmark::State& state) {
  Bytes from(size_t(kW) * kH, 3), to(size_t(kW) * kH);
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), from.size());
    // Makes the compiler treat the copied bytes as read, or it could remove the memcpy.
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * kW * kH);
}
BENCHMARK(BM_CopyFloor);

// The movie's record lengths have the high byte first, unlike the numbers of a FLIC file.
uint32_t Be32(const uint8_t* p) { return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3]; }

// A file that cannot be opened gives an empty vector, from which FrameBodies finds nothing and the
// benchmark reports an error.
Bytes ReadFile(const std::string& path) {
  Bytes bytes;
  if (FILE* f = std::fopen(path.c_str(), "rb")) {
    uint8_t buffer[65536];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) bytes.insert(bytes.end(), buffer, buffer + n);
    std::fclose(f);
  }
  return bytes;
}

// The frame records' bodies, in order.
std::vector<std::pair<const uint8_t*, uint32_t>> FrameBodies(const Bytes& file) {
  // The pointers lead into the caller's bytes, which must stay alive and unchanged while the list
  // is used.
  std::vector<std::pair<const uint8_t*, uint32_t>> bodies;
  // Steps over an 8-byte file header, then from record to record, each with 8 bytes before its
  // body.
  for (size_t at = 8; at + 8 <= file.size();) {
    const uint32_t n = Be32(file.data() + at + 4);
    // A record said to run past the end of the file ends the walk, so each body listed is
    // complete.
    if (n > file.size() - at - 8) break;
    // Records of another kind are stepped over by their length.
    if (file[at] == 'F') bodies.emplace_back(file.data() + at + 8, n);
    at += 8 + n;
  }
  return bodies;
}

void BM_DemoMovieFrames(benchmark::State& state, const char* name) {
  const Bytes file = ReadFile(std::string(WS_DATA_DIR) + "/movies/" + name);
  const auto bodies = FrameBodies(file);
  if (bodies.empty()) {
    state.SkipWithError("the demo movie is missing: build the data target");
    return;
  }
  auto splitter = std::make_unique<MovieSplitter>();
  auto codec = std::make_unique<MovieCodec>();
  MovieFrameOpen(splitter.get(), nullptr, nullptr);
  splitter->image_sink = Sink;
  const MovieCodecEntry entry{MovieBlockCodecEntry, codec.get()};
  const uint8_t byte = kMovieBlockCodec;
  // The splitter reaches the codec through this entry, so the codec must live until the codecs are
  // closed, which comes before the splitter's own close.
  MovieCodecRegister(splitter.get(), 1, &entry, &byte, kW, kH);
  const MoviePlacement all{0, 0, kW, kH};
  size_t n = 0;
  for (auto _ : state) {
    const auto& body = bodies[n++ % bodies.size()];  // frame 0 restarts the sequence
    MovieFrameSplit(splitter.get(), all, 0, 0, body.first, body.second, 0);
  }
  MovieCodecCloseAll(splitter.get());
  MovieFrameClose(splitter.get());
  state.SetItemsProcessed(int64_t(n) * kW * kH);
  state.counters["frames/s"] = benchmark::Counter(double(n), benchmark::Counter::kIsRate);
  // The whole file, headers and other records included, shared out over the frames.
  state.counters["bytes/frame"] = double(file.size()) / double(bodies.size());
}
BENCHMARK_CAPTURE(BM_DemoMovieFrames, lossless, "demo.cmv");
BENCHMARK_CAPTURE(BM_DemoMovieFrames, lossy, "demo_lossy.cmv");

// The player's copy: a full-frame image of 8-column groups into a 640-byte-pitch surface.
void BM_PlayerCopy(benchmark::State& state) {
  MovieDecoderOpen(sys_services());
  Bytes image(size_t(kW) * kH, 5), screen(size_t(kW) * kH);
  // Set once before the loop, so only the drawing is timed.
  MovieSetFrameImage(nullptr, MovieFrameImage{image.data(), kW, 0, 0, 0, 0, kW, kH});
  const MovieSurfaceInfo info{screen.data(), kW, kH, 1};
  const MovieTargetRect target{0, 0, kW, kH};
  for (auto _ : state) {
    MovieDrawFrame(&info, &target);
    benchmark::ClobberMemory();
  }
  MovieDecoderClose();
  state.SetItemsProcessed(int64_t(state.iterations()) * kW * kH);
}
BENCHMARK(BM_PlayerCopy);

// The demo movie's 120 frames as an FLC, from its file.
void BM_DemoFlcFrames(benchmark::State& state) {
  // The same loop as for the generated file, so the two FLIC results can be compared directly.
  DecodeFlicFrames(state, std::string(WS_DATA_DIR) + "/movies/spin.flc");
}
BENCHMARK(BM_DemoFlcFrames);

}  // namespace
