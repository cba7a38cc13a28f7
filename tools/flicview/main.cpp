// flicview: prints a FLIC file's header and each top-level chunk with its
// sub-chunks, and writes one decoded frame (from 0, with the palette then in
// force) as an 8-bit BMP, for checking the decoder.
//
//   flicview FILE.flc [--frame N --out FILE.bmp]
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "media/flic.h"
#include "platform/bmp.h"
#include "platform/runtime.h"
#include "tools/arguments.h"
#include "tools/tool_files.h"

namespace {

int Usage() {
  std::fprintf(stderr, "usage: flicview FILE.flc [--frame N --out FILE.bmp]\n");
  return 2;
}

// Installed by main as the runtime's message handler, so that messages sent through it go to
// stderr and stay out of the listing on stdout.
int Report(const char* text) {
  std::fprintf(stderr, "%s\n", text);
  return 0;
}

// Reads a little-endian number from its highest byte down: the bytes 12 AF give 0xAF, then 0xAF12.
// The uint8_t cast keeps bytes from 0x80 up from being sign-extended. The caller must make sure
// that `at + bytes` lies within `b`.
uint32_t Le(const std::string& b, size_t at, int bytes) {
  uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = v << 8 | uint8_t(b[at + size_t(i)]);
  return v;
}

const char* ChunkName(uint32_t type) {
  switch (type) {
    case kFlicColor256: return "COLOR_256";
    case kFlicDeltaFlc: return "DELTA_FLC";
    case kFlicColor64: return "COLOR_64";
    case kFlicDeltaFli: return "DELTA_FLI";
    case kFlicBlack: return "BLACK";
    case kFlicByteRun: return "BYTE_RUN";
    case kFlicCopy: return "FLI_COPY";
    default: return "skipped";
  }
}

// The chunk tree by the decoder's rules: non-frame chunks are skipped uncounted,
// a chunk under 16 bytes or past the end ends the file.
void ListChunks(const std::string& file, const FlicHeader& header) {
  std::printf("%s, %u frames, %ux%u, file size %u, first frame at %u\n",
              header.magic == kFlicMagicFli ? "FLI" : "FLC", header.frames, header.width, header.height,
              header.file_size, header.first_frame);
  size_t at = header.first_frame;
  uint32_t frame = 0;
  while (file.size() - at >= kFlicFrameHeaderBytes) {
    const uint32_t size = Le(file, at, 4), type = Le(file, at + 4, 2), chunks = Le(file, at + 6, 2);
    // Both limits keep the walk sound: a size of 0 would list the same chunk for ever, and one
    // past the end would make the unsigned `file.size() - at` wrap in the loop condition.
    if (size < kFlicFrameHeaderBytes || size > file.size() - at) {
      std::printf("at %zu: chunk of %u bytes does not fit: the file ends here\n", at, size);
      return;
    }
    if (type != kFlicFrameType) {
      std::printf("at %zu: chunk 0x%04X, %u bytes, skipped\n", at, type, size);
    } else {
      // Frames count from 0, so with 6 in the header the chunk numbered 6 is the first to be
      // marked uncounted; a ring frame shows up this way.
      std::printf("frame %u%s at %zu: %u bytes, %u sub-chunks\n", frame, frame >= header.frames ? " (uncounted)" : "",
                  at, size, chunks);
      size_t sub = at + kFlicFrameHeaderBytes;
      // Ends at the declared count or when the frame has no room for another sub-chunk header,
      // whichever comes first. `at + size - sub` is the room left and cannot wrap, because `sub`
      // never moves past the frame's end.
      for (uint32_t i = 0; i < chunks && at + size - sub >= kFlicChunkHeaderBytes; ++i) {
        const uint32_t sub_size = Le(file, sub, 4), sub_type = Le(file, sub + 4, 2);
        std::printf("  %-9s type %2u, %u bytes\n", ChunkName(sub_type), sub_type, sub_size);
        // Tested after printing, so the faulty entry still appears in the listing. A size of 0
        // would otherwise leave `sub` where it is.
        if (sub_size < kFlicChunkHeaderBytes) {
          std::printf("  sub-chunk under its header: the frame ends here\n");
          break;
        }
        if (sub_size > at + size - sub) break;
        sub += sub_size;
      }
      ++frame;
    }
    // Steps by the chunk's own size, not by the sum of its sub-chunks, so a frame whose sub-chunks
    // were cut short does not throw off the next one.
    at += size;
  }
}

// A frame may hold only the changes from the one before, so all frames from 0 to `wanted` are
// decoded into the same buffer: frame 3 takes four calls. The state must be freshly opened, since
// decoding continues from wherever it stands.
bool WriteFrame(const char* path, FlicFile* state, int wanted, const std::string& out) {
  const FlicHeader& h = state->header;
  std::vector<uint8_t> pixels(size_t(h.width) * h.height, 0);
  FlicTarget target{pixels.data(), int16_t(h.width), int16_t(h.height), int32_t(h.width), 8};
  if (h.width > 4096 || h.height > 4096) {
    std::fprintf(stderr, "flicview: %s: %ux%u is larger than a BMP may be\n", path, h.width, h.height);
    return false;
  }
  for (int frame = 0; frame <= wanted; ++frame) {
    if (FlicDecodeFrame(state, &target, nullptr) == kFlicAllRead) {
      // `frame` is also the number already decoded: asking for 99 in a file of 6 frames stops with
      // `frame` at 6.
      std::fprintf(stderr, "flicview: %s has no frame %d (%d decoded)\n", path, wanted, frame);
      return false;
    }
  }
  // The source only points at the pixels and at the palette as the last decode left it, so the BMP
  // has to be encoded before main closes the state.
  const BmpIndexedSource source{int32_t(h.width), int32_t(h.height), pixels.data(), int32_t(h.width),
                                state->palette, 256};
  if (!bmp_save_file(out.c_str(), bmp_encode_indexed(source, false))) {
    std::fprintf(stderr, "flicview: cannot write %s\n", out.c_str());
    return false;
  }
  std::printf("wrote frame %d to %s\n", wanted, out.c_str());
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  SplitCommandLine args;
  if (!tools::SplitArguments("flicview", argc, argv, {{"--frame", 1}, {"--out", 1}}, &args) ||
      args.files.size() != 1)
    return Usage();
  const char* path = args.files[0].c_str();
  int frame = -1;
  std::string out;
  for (const GivenOption& o : args.options) {
    if (o.name == "--frame") frame = std::atoi(o.values[0].c_str());
    else out = o.values[0];
  }
  // --frame and --out go together: one without the other is a usage error, while neither gives the
  // listing alone. A negative frame number counts as not given.
  if ((frame >= 0) != !out.empty()) return Usage();
  // Must come before FlicOpen: main prints nothing itself when opening fails, so a reason can only
  // come through this handler.
  sys_services()->ReportMessage = Report;
  FlicFile state{};
  if (FlicOpen(&state, path) != 0) return 1;
  std::string bytes;
  // The listing walks the raw bytes, which are read here separately from the decoder's own state.
  if (!tools::ReadWholeFile(path, &bytes)) {
    FlicClose(&state);
    return tools::Fail("flicview", std::string(path) + ": cannot read");
  }
  ListChunks(bytes, state.header);
  // Without --out the listing alone counts as success. The result is kept so that the state is
  // closed on both outcomes.
  const bool ok = out.empty() || WriteFrame(path, &state, frame, out);
  FlicClose(&state);
  return ok ? 0 : 1;
}
