/*
 * Assembles a whole movie file in memory, and lists the contents of one. movie_encode checks its
 * input, writes a header record, then one FRME record per picture with its palette, picture, sound
 * and fade chunks, and last fills in the total length. One MovieVideoEncoder serves the whole
 * movie and carries state from picture to picture, so frames are coded strictly in order and a new
 * palette is set before the picture that uses it. movie_black_entry_zero prepares frames that
 * movie_encode would refuse, and movie_list walks the same layout with bounds checks.
 */
#include "movie_encoder.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "media/movie_player.h"
#include "movie_sound_encoder.h"

namespace {

constexpr uint16_t kHeaderVersion = 2;
constexpr uint16_t kSoundCode = 8;
constexpr int32_t kFadeUnit = 5;  // fade sub-code n runs 5 n frames

// Record and chunk lengths are big-endian, while the fields inside the header and the IACT data
// are little-endian.
void PutBe32(std::vector<uint8_t>* b, uint32_t v) {
  for (int i = 3; i >= 0; --i) b->push_back(uint8_t(v >> (8 * i)));
}
void PutLe16(std::vector<uint8_t>* b, uint32_t v) {
  b->push_back(uint8_t(v));
  b->push_back(uint8_t(v >> 8));
}
uint32_t Be32(const uint8_t* p) { return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3]; }
uint16_t Le16(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }

// A chunk padded to an even size with a zero byte, so the next starts even.
void PutChunk(std::vector<uint8_t>* body, const char* tag, const std::vector<uint8_t>& data) {
  body->insert(body->end(), tag, tag + 4);
  PutBe32(body, uint32_t(data.size()));
  body->insert(body->end(), data.begin(), data.end());
  // The length field leaves the padding out: 5 data bytes are stored as 8 + 5 + 1 = 14 bytes with
  // length 5, so a reader has to skip the extra zero itself.
  if (data.size() & 1) body->push_back(0);
}

// No padding is added here because the bodies are already even: the header is 776 bytes and a
// frame's body consists of padded chunks.
void PutRecord(std::vector<uint8_t>* file, const char* tag, const std::vector<uint8_t>& body) {
  file->insert(file->end(), tag, tag + 4);
  PutBe32(file, uint32_t(body.size()));
  file->insert(file->end(), body.begin(), body.end());
}

// Fixed layout: code at offset 0, sub-code at 6, payload from 18, zeros between. The resize calls
// place the fields, so their order matters.
std::vector<uint8_t> Interactive(uint16_t sub_code, const std::vector<uint8_t>& payload) {
  std::vector<uint8_t> d;
  PutLe16(&d, kSoundCode);
  d.resize(6, 0);
  PutLe16(&d, sub_code);
  d.resize(18, 0);
  d.insert(d.end(), payload.begin(), payload.end());
  return d;
}

// Sound blocks wanted once frame i is written: 1.5 s ahead of the picture, up to the movie's length.
uint32_t BlocksBy(int32_t i, int32_t fps, uint32_t total) {
  // At 12 frames a second, frame 0 wants 1.5 * 11025 / 1024 = 16.15, so 17 blocks; frame 1 wants
  // 17.05, so 18; frame 2 wants 17.94, so nothing new.
  const double seconds = kMovieSoundLeadSeconds + double(i) / fps;
  return std::min(total, uint32_t(std::ceil(seconds * kMovieSoundHz / kMovieSoundBlockFrames)));
}

}  // namespace

bool movie_encode(int32_t width, int32_t height, const std::vector<MovieFrameInput>& frames,
                  const MovieEncodeOptions& options, MovieEncodeResult* out, std::string* error) {
  const size_t pixels = size_t(width) * size_t(height);
  if (frames.empty() || frames.size() > 32767) return *error = "1 to 32767 frames are wanted", false;
  if (width < 1 || height < 1 || width > 4096 || height > 4096) return *error = "a side outside 1..4096", false;
  if (options.fps < 1 || options.fps > 60) return *error = "a rate of 1 to 60 frames a second is wanted", false;
  for (size_t i = 0; i < frames.size(); ++i) {
    if (frames[i].pixels.size() != pixels) return *error = "frame " + std::to_string(i) + " is not the first's size", false;
    if (frames[i].palette[0] || frames[i].palette[1] || frames[i].palette[2])
      return *error = "frame " + std::to_string(i) + ": palette entry 0 is not black", false;
  }
  MovieVideoEncoder video(width, height, options.video);
  if (!video.ok()) return *error = "no memory for the codec's images", false;
  const int32_t count = int32_t(frames.size());
  // Sound to cover the movie: the samples given, then silence.
  const double seconds = double(count) / options.fps;
  // Rounded up to whole blocks: 24 frames at 12 a second last 2 s, or 21.53 blocks, so 22 are
  // written. Sound beyond that is left out.
  const uint32_t total_blocks = uint32_t(std::ceil(seconds * kMovieSoundHz / kMovieSoundBlockFrames));
  // The wanted length is rounded up to a step of 5 frames and capped at 25: 12 gives sub-code 3, a
  // fade of 15 frames.
  const int32_t fade_sub = options.fade_out > 0 ? std::clamp((options.fade_out + kFadeUnit - 1) / kFadeUnit, 1, 5) : 0;
  // The fade never starts on frame 0, so a one-frame movie gets none; -1 matches no frame when no
  // fade is wanted.
  const int32_t fade_frame = fade_sub ? std::max(1, count - kFadeUnit * fade_sub) : -1;

  std::vector<uint8_t> header;
  PutLe16(&header, kHeaderVersion);
  PutLe16(&header, uint32_t(count));
  PutLe16(&header, 0);
  header.insert(header.end(), frames[0].palette, frames[0].palette + 768);
  PutLe16(&header, uint32_t(options.fps));
  // The four zero bytes hold the place of the length, which is known only once all records are
  // written.
  std::vector<uint8_t> file{'W', 'M', 'O', 'V', 0, 0, 0, 0};
  PutRecord(&file, "AHDR", header);
  video.SetPalette(frames[0].palette);
  const uint8_t* palette = frames[0].palette;
  const uint32_t record_area = uint32_t(pixels) + kMovieRecordSlack;
  uint32_t blocks = 0;
  *out = MovieEncodeResult{};
  for (int32_t i = 0; i < count; ++i) {
    std::vector<uint8_t> body;
    // The comparison is with the palette last written, not with frame 0's. SetPalette has to come
    // before Encode, whose colour matching and interpolation table depend on it.
    if (std::memcmp(palette, frames[size_t(i)].palette, 768) != 0) {
      palette = frames[size_t(i)].palette;
      video.SetPalette(palette);
      PutChunk(&body, "NPAL", std::vector<uint8_t>(palette, palette + 768));
    }
    const std::vector<uint8_t> object = video.Encode(frames[size_t(i)].pixels.data());
    if (object.empty()) return *error = "frame " + std::to_string(i) + ": the coded object does not decode to it", false;
    PutChunk(&body, "FOBJ", object);
    std::vector<uint8_t> piece;
    // The limit is worked out once per frame and blocks runs on across frames. At the last frame
    // the 1.5 s lead is longer than the one frame left, even at 1 frame a second, so the total is
    // always reached.
    for (const uint32_t want = BlocksBy(i, options.fps, total_blocks); blocks < want; ++blocks) {
      const size_t first = size_t(blocks) * kMovieSoundBlockFrames;
      // Counted in stereo frames, with a test that keeps the unsigned subtraction from wrapping.
      // With 3000 frames, block 2 starts at 2048 and has 952; block 3 has none and is passed a
      // null pointer.
      const size_t have = options.sound.size() / 2 > first ? options.sound.size() / 2 - first : 0;
      const std::vector<uint8_t> block =
          movie_sound_block(have ? options.sound.data() + 2 * first : nullptr, std::min(have, kMovieSoundBlockFrames));
      piece.insert(piece.end(), block.begin(), block.end());
    }
    if (!piece.empty()) PutChunk(&body, "IACT", Interactive(0, piece));
    // The payload is the fade's target palette, 256 black RGB entries.
    if (i == fade_frame) PutChunk(&body, "IACT", Interactive(uint16_t(fade_sub), std::vector<uint8_t>(768, 0)));
    if (body.size() >= record_area)
      return *error = "frame " + std::to_string(i) + " is larger than a player's record area", false;
    out->largest_record = std::max(out->largest_record, uint32_t(body.size()));
    PutRecord(&file, "FRME", body);
  }
  // The stored length leaves out the 8 bytes of the preamble itself and is big-endian like the
  // record lengths.
  const uint32_t rest = uint32_t(file.size() - 8);
  for (int i = 0; i < 4; ++i) file[size_t(4 + i)] = uint8_t(rest >> (8 * (3 - i)));
  out->bytes = std::move(file);
  out->video = video.stats();
  out->sound_blocks = blocks;
  return true;
}

bool movie_black_entry_zero(std::vector<MovieFrameInput>* frames, std::string* error) {
  // Use is gathered over all frames before any is changed, because one spare entry serves the
  // whole movie.
  bool used[256] = {};
  bool needed = false;
  for (const MovieFrameInput& f : *frames) {
    for (uint8_t v : f.pixels) used[v] = true;
    needed |= f.palette[0] || f.palette[1] || f.palette[2];
  }
  if (!needed) return true;
  int spare = 1;
  while (spare < 256 && used[spare]) ++spare;
  if (spare == 256) return *error = "palette entry 0 is not black and no entry is free to take its colour", false;
  for (MovieFrameInput& f : *frames) {
    // Frames whose entry 0 is already black keep their pixels. In the others the colour has to be
    // copied to the spare entry before entry 0 is cleared, and every pixel 0 follows it.
    if (!f.palette[0] && !f.palette[1] && !f.palette[2]) continue;
    std::memcpy(f.palette + 3 * spare, f.palette, 3);
    std::memset(f.palette, 0, 3);
    for (uint8_t& v : f.pixels)
      if (v == 0) v = uint8_t(spare);
  }
  return true;
}

std::string movie_list(const uint8_t* bytes, size_t size) {
  std::string text;
  char line[160];
  if (size < 8 || std::memcmp(bytes, "WMOV", 4) != 0) return "not a movie (no WMOV preamble)\n";
  size_t at = 8;
  int frame = 0;
  // at never passes size, since each length is checked before the step, so the subtraction cannot
  // wrap. Fewer than 8 trailing bytes end the walk silently.
  while (size - at >= 8) {
    const uint32_t length = Be32(bytes + at + 4);
    if (length > size - at - 8) {
      std::snprintf(line, sizeof line, "%zu: record of %u bytes runs past the end\n", at, length);
      return text + line;
    }
    const uint8_t* body = bytes + at + 8;
    if (bytes[at] == 'A' && length >= 6) {
      std::snprintf(line, sizeof line, "%zu: AHDR %u bytes: version %u, %u frames, %u a second\n", at, length,
                    Le16(body), Le16(body + 2), length >= 776 ? Le16(body + 774) : 0);
      text += line;
    } else {
      // Tags have no terminating zero, so %.4s limits the read to their four bytes.
      std::snprintf(line, sizeof line, "%zu: %.4s %u bytes (frame %d)\n", at, reinterpret_cast<const char*>(bytes + at),
                    length, frame++);
      text += line;
      for (uint32_t c = 0; length - c > 4;) {
        // A zero at an odd offset is the padding of the chunk before: 5 bytes of data end at
        // offset 13 and the next tag starts at 14.
        if ((c & 1) && body[c] == 0) {
          ++c;
          continue;
        }
        if (length - c < 8) break;
        const uint32_t n = Be32(body + c + 4);
        // A chunk longer than what remains ends only this record's listing; the outer walk goes on
        // with the next record.
        if (n > length - c - 8) break;
        const uint8_t* d = body + c + 8;
        int used = std::snprintf(line, sizeof line, "  %.4s %u", reinterpret_cast<const char*>(body + c), n);
        // The minimum sizes keep the field reads below inside the chunk; shorter ones are listed
        // by tag and length alone.
        if (std::memcmp(body + c, "FOBJ", 4) == 0 && n >= 40)
          std::snprintf(line + used, sizeof line - size_t(used), ": codec %u, %ux%u, sequence %d, sub-type %u, rotation %u",
                        d[0], Le16(d + 6), Le16(d + 8), int16_t(Le16(d + 14)), d[16], d[17]);
        else if (std::memcmp(body + c, "IACT", 4) == 0 && n >= 18)
          std::snprintf(line + used, sizeof line - size_t(used), ": code %u, sub-code %u", Le16(d), Le16(d + 6));
        text += line;
        text += '\n';
        c += 8 + n;
      }
    }
    at += 8 + length;
  }
  return text;
}
