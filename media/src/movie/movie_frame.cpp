/*
 * Splits one frame record into tagged chunks and acts on them in order: image objects go to the
 * codec chosen by their first byte, palette chunks change the shared palette, and others reach a
 * callback or are passed over. MovieFrameSplit does this walk and marks the frame pending;
 * MovieFrameFinish then reports the palette once. Codecs have to be registered beforehand, since
 * an object without one is not drawn. The selection bits decide which chunks a SKIP chunk
 * suppresses.
 */
#include "media/movie_frame.h"

#include <cstring>

#include "media/movie_codec_tables.h"
#include "platform/runtime.h"

namespace {

uint32_t Be32(const uint8_t* p) { return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3]; }
uint16_t Le16(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }

constexpr uint32_t kFobj = MovieTag("FOBJ"), kGost = MovieTag("GOST"), kIact = MovieTag("IACT"),
                   kNpal = MovieTag("NPAL"), kXpal = MovieTag("XPAL"), kStor = MovieTag("STOR"),
                   kFtch = MovieTag("FTCH"), kLoad = MovieTag("LOAD"), kSkip = MovieTag("SKIP"),
                   kText = MovieTag("TEXT"), kTres = MovieTag("TRES"), kPsad = MovieTag("PSAD"),
                   kSaud = MovieTag("SAUD"), kVmsk = MovieTag("VMSK");

// The fewest data bytes each known chunk needs.
uint32_t FieldBytes(uint32_t tag, const uint8_t* data, uint32_t size) {
  if (tag == kFobj) return size >= 1 && data[0] == kMovieBlockCodec ? kMovieCodecDataAt : kMovieObjectHeadBytes;
  if (tag == kIact || tag == kTres) return 18;
  if (tag == kNpal) return 768;
  if (tag == kGost) return 6;
  if (tag == kSkip) return 4;
  if (tag == kXpal) {
    if (size < 4) return 4;
    const uint16_t sub = Le16(data + 2);
    // 1540 is 4 head bytes and 768 two-byte deltas; 2308 adds a full palette of 768 bytes.
    return sub == 0 ? 1540 : sub == 512 ? 2308 : 4;
  }
  return 0;
}

// Accepts tags whose four bytes all lie between '0' and 'Z', so an unknown but well-formed chunk
// is passed over instead of failing the frame.
bool PlainTag(uint32_t tag) {
  for (int i = 0; i < 4; ++i) {
    const uint8_t c = uint8_t(tag >> (8 * i));
    if (c < 0x30 || c > 0x5A) return false;
  }
  return true;
}

void TagText(uint32_t tag, char out[5]) {
  for (int i = 0; i < 4; ++i) {
    const uint8_t c = uint8_t(tag >> (24 - 8 * i));
    out[i] = c >= 0x20 && c < 0x7F ? char(c) : '?';
  }
  out[4] = 0;
}

// Values carry 7 fraction bits, so a colour can move by less than one per step; 255 * 128 = 32640
// still fits 16 bits.
void StartMorph(MovieSplitter* s, const uint8_t* deltas) {
  for (int i = 0; i < 768; ++i) {
    s->morph_value[i] = uint16_t(s->palette[i] * 128);
    s->morph_delta[i] = int16_t(Le16(deltas + 2 * i));
  }
}

void Xpal(MovieSplitter* s, const uint8_t* data) {
  const uint16_t sub = Le16(data + 2);
  // The new palette must be in place before StartMorph, which takes its starting values from it.
  if (sub == 512) std::memcpy(s->palette, data + 1540, 768);
  if (sub == 0 || sub == 512) {
    StartMorph(s, data + 4);
    return;
  }
  // Any other sub code advances the morph one step. From 100 with delta 64 the value goes 12800,
  // 12864, 12928, so the colour reads 100 and then 101.
  for (int i = 0; i < 768; ++i) {
    s->morph_value[i] = uint16_t(s->morph_value[i] + s->morph_delta[i]);
    s->palette[i] = uint8_t(s->morph_value[i] >> 7);
  }
  s->palette_changed = 1;
}

}  // namespace

int MovieBlockCodecEntry(void* self, int command, const MovieDecodeCall& args) {
  MovieCodec* codec = static_cast<MovieCodec*>(self);
  switch (command) {
    case kMovieCodecInitCommand: return MovieCodecInit(codec, args.width, args.height);
    case kMovieCodecCloseCommand: MovieCodecClose(codec); return 0;
    case kMovieCodecDecodeCommand:
      return MovieCodecDecode(codec, *args.placement, args.x, args.y, args.object, args.size, args.flags, args.sink,
                              args.sink_user);
    default: return 0;
  }
}

int MovieFrameOpen(MovieSplitter* s, MovieChunkCallback chunk_callback, void* user) {
  // Opens are counted. Only the first sets the callback and clears the selection; later ones leave
  // both as they are.
  if (s->users++ > 0) return 0;
  s->chunk_callback = chunk_callback;
  s->user = user;
  MovieChunkFilterClear(s, 0);
  return 0;
}

void MovieFrameClose(MovieSplitter* s) {
  if (s->users <= 0 || --s->users > 0) return;
  s->chunk_callback = nullptr;
  s->palette_callback = nullptr;
}

void MovieSetPaletteCallback(MovieSplitter* s, MoviePaletteCallback callback) { s->palette_callback = callback; }

void MovieSetPalette(MovieSplitter* s, const uint8_t* palette, bool clear) {
  if (palette != s->palette) std::memcpy(s->palette, palette, 768);
  s->palette_changed = clear ? 2 : 1;
}

uint16_t MovieFrameSplit(MovieSplitter* s, const MoviePlacement& placement, int32_t x, int32_t y, const uint8_t* body,
                         uint32_t length, uint32_t flags) {
  // The remembered object points into this body, so a GOST chunk can repeat only an object from
  // the same record.
  s->last_object = nullptr;
  s->last_object_size = 0;
  s->frame_pending = true;
  bool skip_next = false;
  uint32_t at = 0;
  // Up to four trailing bytes are ignored. The size check below keeps at within length, so the
  // subtraction does not wrap.
  while (length - at > 4) {
    if ((at & 1) && body[at] == 0) {  // a pad byte before an even chunk head
      ++at;
      continue;
    }
    const uint32_t tag = length - at >= 8 ? Be32(body + at) : 0;
    const uint32_t size = length - at >= 8 ? Be32(body + at + 4) : 0;
    const uint8_t* data = body + at + 8;
    char text[5];
    TagText(tag, text);
    if (length - at < 8 || size > length - at - 8) {
      SYS_REPORT("movie frame: chunk %s at %u runs past its record (%u bytes of %u)", text, at, size, length);
      return kMovieFrameFailed;
    }
    const uint32_t needed = FieldBytes(tag, data, size);
    if (size < needed) {
      SYS_REPORT("movie frame: chunk %s at %u holds %u bytes, under the %u of its fields", text, at, size, needed);
      return kMovieFrameFailed;
    }
    // The mark lasts for one chunk. A skipped SKIP chunk has no effect itself, and a skipped
    // object does not become the one GOST repeats.
    const bool skipped = skip_next;
    skip_next = false;
    if (!skipped) {
      if (tag == kFobj) {
        s->last_object = data;
        s->last_object_size = size;
        MovieDecodeObject(s, placement, x, y, flags, data, size);
      } else if (tag == kGost) {
        if (s->last_object) {
          const int16_t dx = int16_t(Le16(data + 2)), dy = int16_t(Le16(data + 4));
          // Draws the last object again, moved by dx and dy, with the low two bits of the first
          // field passed as flag bits 8 and 9.
          MovieDecodeObject(s, placement, x + dx, y + dy, flags | uint32_t(Le16(data) & 3) << 8, s->last_object,
                            s->last_object_size);
        }
      } else if (tag == kIact) {
        if (s->chunk_callback) s->chunk_callback(s->user, data, size, flags);
      } else if (tag == kNpal) {
        MovieSetPalette(s, data, true);
      } else if (tag == kXpal) {
        Xpal(s, data);
      } else if (tag == kSkip) {
        const int32_t a = Le16(data), b = Le16(data + 2);
        // With two ids the next chunk is skipped when exactly one of them is enabled; with b = 0
        // it is skipped when a is enabled.
        skip_next = b != 0 ? MovieChunkEnabled(s, a) != MovieChunkEnabled(s, b) : MovieChunkEnabled(s, a);
      } else if (tag == kTres) {
        s->text_number = Le16(data + 16);
      } else if (tag == kStor || tag == kFtch || tag == kLoad || tag == kText || tag == kPsad || tag == kSaud ||
                 tag == kVmsk || PlainTag(tag)) {
        // no effect in this system, or a later addition to the format
      } else {
        SYS_REPORT("movie frame: invalid chunk tag %s at %u", text, at);
        return kMovieFrameFailed;
      }
    }
    at += 8 + size;
  }
  return 0;
}

void MovieFrameFinish(MovieSplitter* s) {
  if (!s->frame_pending) return;
  s->frame_pending = false;
  // Called even without a palette change, since the receiver also takes it as the end of the
  // frame. The change mark is cleared only afterwards.
  if (s->palette_callback) s->palette_callback(s->user, s->palette, s->palette_changed >= 2, s->palette_changed);
  if (s->palette_changed) s->palette_changed = 0;
}

bool MovieChunkEnabled(const MovieSplitter* s, int32_t id) {
  if (id < 1 || id > kMovieChunkIds) return false;
  // Ids start at 1: id 33 is bit 0 of the second word.
  return (s->selection[(id - 1) / 32] >> ((id - 1) % 32)) & 1;
}

void MovieChunkFilterClear(MovieSplitter* s, int32_t id) {
  if (id <= 0) {
    std::memset(s->selection, 0, sizeof s->selection);
  } else if (id <= kMovieChunkIds) {
    s->selection[(id - 1) / 32] &= ~(uint32_t(1) << ((id - 1) % 32));
  }
}

int MovieCodecRegister(MovieSplitter* s, int count, const MovieCodecEntry* entries, const uint8_t* codec_bytes,
                       int32_t width, int32_t height) {
  MovieCodecCloseAll(s);  // entries of an earlier registration are closed, not dropped
  MovieDecodeCall init{};
  init.width = width;
  init.height = height;
  for (int i = 0; i < count; ++i)
    if (entries[i].call && entries[i].call(entries[i].self, kMovieCodecInitCommand, init) == 0)
      s->codecs[codec_bytes[i]] = entries[i];
  return 0;
}

void MovieCodecCloseAll(MovieSplitter* s) {
  const MovieDecodeCall none{};
  for (MovieCodecEntry& e : s->codecs) {
    if (e.call) e.call(e.self, kMovieCodecCloseCommand, none);
    e = MovieCodecEntry{};
  }
}

int MovieDecodeObject(MovieSplitter* s, const MoviePlacement& placement, int32_t x, int32_t y, uint32_t flags,
                      const uint8_t* object, uint32_t size) {
  // Reads the first byte unchecked, so size must be at least 1; MovieFrameSplit makes sure through
  // FieldBytes.
  const MovieCodecEntry& e = s->codecs[object[0]];
  if (!e.call) return 0xFFFF;
  MovieDecodeCall call{0, 0, &placement, x, y, object, size, flags, s->image_sink, s->image_user};
  return e.call(e.self, kMovieCodecDecodeCommand, call);
}
