// The decoder layer: preparation of the parts, start and stop, the timing step
// against the sound clock, the callbacks of the parser, splitter and codec, and
// palette fades.
#include <algorithm>
#include <chrono>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <new>
#include <thread>

#include "movie_player_state.h"
#include "platform/clock.h"

namespace {

constexpr uint8_t kBlockCodecByte = 1;
constexpr uint32_t kFadeChunkBytes = kMovieIactPayloadAt + 768;  // a fade's 256 RGB triples
constexpr uint32_t kShowAtLeastEveryMs = 200;
constexpr int kWaitStepMs = 25;
constexpr int kWaitCapMs = 100;

uint32_t Now() { return movie_state().host->Ticks(); }

uint32_t Entry(const uint8_t* rgb) { return uint32_t(rgb[0]) | uint32_t(rgb[1]) << 8 | uint32_t(rgb[2]) << 16; }

void* MovieAlloc(size_t size) {
  void* block = movie_state().host->Allocate(size);
  if (block) std::memset(block, 0, size);
  return block;
}

void MovieFree(void* block) { movie_state().host->Free(block); }

void OnFrameBegin(void*, const MovieFrameBuffer*, const MovieFrameRect*, int16_t, int16_t, int16_t,
                  uint16_t frame_count) {
  movie_state().frame_count = frame_count;
}

void OnFrameEnd(void*, const MovieFrameBuffer*, const MovieFrameRect*, int16_t, int16_t, int16_t frame,
                uint16_t frame_count) {
  MoviePlayerState& st = movie_state();
  st.frame_count = frame_count;
  st.last_decoded = frame;
  st.decoded_any = true;
}

// MovieFrameFinish calls this even when no colour changed, which is why it can mark the frame
// ready. upload becomes 2 for a change that also clears, 1 for a plain change.
void OnPalette(void*, const uint8_t* palette, int clear, uint16_t changed) {
  MoviePlayerState& st = movie_state();
  if (changed) {
    for (int i = 0; i < 256; ++i) st.entries[i] = Entry(palette + 3 * i);
    st.upload = clear || st.upload == 2 ? 2 : 1;  // a clear not yet shown stays asked for
  }
  st.frame_ready = true;
}

// A sub_code of 3 gives a fade over 15 shown frames, from the colours now in entries to the
// chunk's 256 triples. Progress is later measured from the frames_shown value saved here.
void StartFade(const uint8_t* data, int32_t sub_code) {
  MoviePlayerState& st = movie_state();
  std::memcpy(st.fade.start, st.entries, sizeof st.entries);
  for (int i = 0; i < 256; ++i) st.fade.target[i] = Entry(data + kMovieIactPayloadAt + 3 * i);
  st.fade.base = st.frames_shown;
  st.fade.length = st.fade.remaining = 5 * sub_code;
}

void OnChunk(void*, const uint8_t* data, uint32_t size, uint32_t) {
  MoviePlayerState& st = movie_state();
  // Each chunk goes to the sound assembler first. Results 1 to 5 ask for a fade, and only then
  // must the chunk be long enough to hold the colours.
  const int32_t sub_code = MovieOnSoundChunk(&st.parts->assembler, &st.ring, data, size, st.parts->parser.frame_number);
  if (sub_code < 1 || sub_code > 5) return;
  if (size < kFadeChunkBytes) {
    MovieReportError("movie: a palette fade chunk of %u bytes, under the %u of its fields", size, kFadeChunkBytes);
    st.stop = true;
    return;
  }
  StartFade(data, sub_code);
}

// first_frame makes the first picture due at once, and last_shown starts at the present so that an
// earlier movie's time does not count. The rate of 12 holds until MovieSetFrameRate is called with
// another.
void ResetTiming(MoviePlayerState& st) {
  st.frame_rate = 12;
  st.first_frame = true;
  st.frame_count = 1;
  st.start_time = 0;
  st.frames_shown = st.last_decoded = 0;
  st.decoded_any = false;
  st.behind = false;
  st.skipped = 0;
  st.stop = st.paused_by_user = st.sound_paused = false;
  st.due = 0;
  st.has_image = st.frame_ready = false;
  st.upload = 0;
  st.fade.remaining = 0;
  st.text_number = 0;
  st.last_result = 0;
  st.last_shown = Now();
}

// Under the fake clock the step reads the file itself, until the record is in or the file is read.
uint16_t StepLockStep(MovieParts* parts, uint32_t flags) {
  MovieStreamFill(&parts->stream, kMoviePrefetchBytes);
  for (;;) {
    const uint16_t result = MovieParserStep(&parts->parser, flags);
    if (result != kMovieStepWait) return result;
    // An idle fill brought nothing new, so another parser step could only wait again; returning
    // here ends the loop.
    if (MovieStreamFill(&parts->stream, kMoviePrefetchBytes) == MovieFillResult::kIdle) return result;
  }
}

// The prefetch thread fills the stream meanwhile, so a wait is retried up to four times, 25 ms
// apart. After that the caller gets the wait result and can try again on its next step.
uint16_t StepThreaded(MovieParts* parts, uint32_t flags) {
  uint16_t result = MovieParserStep(&parts->parser, flags);
  for (int waited = 0; result == kMovieStepWait && waited < kWaitCapMs; waited += kWaitStepMs) {
    std::this_thread::sleep_for(std::chrono::milliseconds(kWaitStepMs));
    result = MovieParserStep(&parts->parser, flags);
  }
  return result;
}

}  // namespace

// Built on first use and shared by all the functions here, so one movie can play at a time.
MoviePlayerState& movie_state() {
  static MoviePlayerState state{};
  return state;
}

void MovieReportError(const char* format, ...) {
  char text[1024];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  HostServices* host = movie_state().host;
  if (host && host->ReportMessage) host->ReportMessage(text);
}

// Puts the default thread starter back and marks sound as absent, so a caller's own starter and
// sound operations have to be set after this call.
int MovieDecoderOpen(HostServices* host) {
  MoviePlayerState& st = movie_state();
  if (st.decoder_open) {
    MovieReportError("movie decoder: opened twice");
    return 1;
  }
  st.host = host;
  st.decoder_open = true;
  st.has_sound = false;
  st.start_thread = MoviePrefetchStart;
  return 0;
}

int MovieDecoderBegin() {
  MoviePlayerState& st = movie_state();
  if (!st.decoder_open || st.decoder_begun) {
    MovieReportError(st.decoder_begun ? "movie decoder: begun twice" : "movie decoder: begun before it was opened");
    return 1;
  }
  st.decoder_begun = true;
  return 0;
}

void MovieDecoderEnd() {
  MoviePlayerState& st = movie_state();
  if (st.parts) {
    // The prefetch thread works on the stream that the release frees, so it must be stopped first.
    MovieDecoderStop();
    MovieDecoderRelease();
  }
  st.decoder_begun = false;
}

void MovieDecoderClose() {
  MoviePlayerState& st = movie_state();
  if (st.decoder_begun) MovieDecoderEnd();
  st.decoder_open = false;
}

// The table is copied, and null clears it. Sound counts as present only when all six operations
// are given.
void MovieDecoderSetSoundOps(const MovieSoundOps* ops) {
  MoviePlayerState& st = movie_state();
  st.sound = ops ? *ops : MovieSoundOps{};
  st.has_sound = st.sound.Open && st.sound.Close && st.sound.Pause && st.sound.Resume && st.sound.Feed &&
                 st.sound.Position;
}

void MovieDecoderSetThreadStarter(bool (*start)(MovieStream*)) {
  movie_state().start_thread = start ? start : MoviePrefetchStart;
}

// Splits the budget into a record area, one byte per pixel plus slack, and a ring that gets the
// rest. It needs a begun decoder with no parts yet. The returned stream belongs to the parts and
// is valid until MovieDecoderRelease.
MovieStream* MovieDecoderPrepare(uint32_t budget, int32_t width, int32_t height) {
  MoviePlayerState& st = movie_state();
  if (!st.decoder_begun || st.parts || width < 1 || height < 1 || width > 4096 || height > 4096) return nullptr;
  const uint32_t record = uint32_t(width) * uint32_t(height) + kMovieRecordSlack;
  if (budget <= record + 2 * kMovieStreamUnit) {
    MovieReportError("movie: a budget of %u bytes leaves no ring beside the %u-byte record area", budget, record);
    return nullptr;
  }
  void* block = MovieAlloc(sizeof(MovieParts));
  if (!block) return nullptr;
  MovieParts* parts = new (block) MovieParts();
  st.parts = parts;
  bool ok = MovieStreamInit(&parts->stream, budget - record, record) == 0;
  // These remember which opens succeeded, so the failure path closes just those.
  bool parser = false, frame = false;
  if (ok) ok = parser = MovieParserOpen(&parts->parser, &parts->stream, &parts->splitter, OnFrameBegin, OnFrameEnd,
                                        nullptr, width, height) == 0;
  if (ok) {
    parts->parser.set_frame_rate = MovieSetFrameRate;
    ok = frame = MovieFrameOpen(&parts->splitter, OnChunk, nullptr) == 0;
  }
  if (ok) {
    MovieSetPaletteCallback(&parts->splitter, OnPalette);
    parts->splitter.image_sink = MovieSetFrameImage;
    const MovieCodecEntry codec{MovieBlockCodecEntry, &parts->codec};
    MovieCodecRegister(&parts->splitter, 1, &codec, &kBlockCodecByte, width, height);
    // MovieCodecRegister returns 0 even when a codec's init fails. An empty slot is the sign of
    // that, for example when the three images cannot be allocated.
    ok = parts->splitter.codecs[kBlockCodecByte].call != nullptr;
  }
  if (!ok) {
    if (frame) MovieFrameClose(&parts->splitter);
    if (parser) MovieParserClose(&parts->parser);
    MovieStreamFree(&parts->stream);
    parts->~MovieParts();
    MovieFree(parts);
    st.parts = nullptr;
    return nullptr;
  }
  return &parts->stream;
}

void MovieDecoderRelease() {
  MoviePlayerState& st = movie_state();
  MovieParts* parts = st.parts;
  if (!parts) return;
  // The codecs live inside parts, so they are closed before its destructor runs. has_image is
  // cleared at the end because st.image points at pixels freed here.
  MovieCodecCloseAll(&parts->splitter);
  MovieFrameClose(&parts->splitter);
  MovieParserClose(&parts->parser);
  MovieStreamFree(&parts->stream);
  parts->~MovieParts();
  MovieFree(parts);
  st.parts = nullptr;
  st.has_image = false;
}

int MovieDecoderStart(const char* name) {
  MoviePlayerState& st = movie_state();
  if (!st.parts) return 1;
  // Opened only to find out whether the name works, before any sound or parser state is touched;
  // the parser is given the name, not this handle.
  HostFile file = st.host->Open(name, "rb");
  if (!file) {
    MovieReportError("movie: cannot open %s", name);
    return 1;
  }
  st.host->Close(file);
  st.ring = MovieSoundRing{};
  st.ring.size = kMovieSoundRingBytes;
  st.parts->assembler.gathered = 0;
  st.parts->assembler.last_piece_frame = -1;
  if (MovieSoundOutOpen(kMovieSoundRate, 2, 16) != 0) {
    MovieReportError("movie: the sound output does not open");
    return 1;
  }
  MovieParserReset(&st.parts->parser);
  MovieParserOpenFile(&st.parts->parser, name);
  // The preload runs before the prefetch thread exists, so the two do not fill the stream
  // together. Under the fake clock no thread is started and StepLockStep does the later reading.
  MovieStreamFill(&st.parts->stream, kMoviePreloadBytes);
  ResetTiming(st);
  st.prefetch_thread = false;
  if (!PlatformClockIsFake()) {
    if (!st.start_thread(&st.parts->stream)) {
      MovieReportError("movie: the prefetch thread cannot start");
      MovieSoundOutClose();
      return 1;
    }
    st.prefetch_thread = true;
  }
  return 0;
}

void MovieDecoderStop() {
  MoviePlayerState& st = movie_state();
  // The thread goes first, so nothing is still filling the stream while the sound output closes
  // and the ring is reset.
  if (st.parts) MoviePrefetchStop(&st.parts->stream);
  st.prefetch_thread = false;
  st.stop = true;
  MovieSoundOutClose();
  st.ring = MovieSoundRing{};
}

void MovieDecoderPause() {
  MoviePlayerState& st = movie_state();
  if (st.paused_by_user || !st.ring_open) return;
  st.paused_by_user = true;
  MovieSoundOutPause();
}

void MovieDecoderResume() {
  MoviePlayerState& st = movie_state();
  if (!st.paused_by_user || !st.ring_open) return;
  st.paused_by_user = false;
  MovieSoundOutResume();
}

// Keeps the description, not a copy of the pixels; those stay in the codec's buffers and later
// decodes overwrite them.
void MovieSetFrameImage(void*, const MovieFrameImage& image) {
  MoviePlayerState& st = movie_state();
  st.image = image;
  st.has_image = true;
}

void MovieSetFrameRate(void*, uint16_t rate) {
  MoviePlayerState& st = movie_state();
  if (rate == 0) return;
  st.frame_rate = rate;
  // Moves the start so that the frames already shown fit the new rate, or the due count would
  // jump. With 30 shown, position 5000 and rate 15, start_time becomes 3000, and MovieFramesDue
  // gives 2000 * 15 / 1000 - 30 = 0.
  if (!st.first_frame) st.start_time = MovieSoundOutPosition() - uint32_t(int64_t(st.frames_shown) * 1000 / rate);
}

int MovieFramesDue() {
  const MoviePlayerState& st = movie_state();
  if (st.first_frame) return 1;
  // The signed 32-bit step keeps a small backward difference negative instead of huge. At rate 12,
  // 1000 ms elapsed with 10 frames shown leaves 2 due.
  const int64_t elapsed = int64_t(int32_t(MovieSoundOutPosition() - st.start_time));
  return int(elapsed * st.frame_rate / 1000 - st.frames_shown);
}

uint16_t MovieDecodeNext() {
  MoviePlayerState& st = movie_state();
  if (!st.parts || (!st.prefetch_thread && !PlatformClockIsFake())) return kMovieStepWait;
  // The flag lets the codec drop pictures; it is held back on the call that follows a wait.
  const uint32_t flags = st.behind && st.last_result != kMovieStepWait ? kMovieBehind : 0;
  const uint16_t result = st.prefetch_thread ? StepThreaded(st.parts, flags) : StepLockStep(st.parts, flags);
  if (result & 0x8000) st.stop = true;
  st.last_result = result;
  // The number is moved out of the splitter so that it is reported once, and kept until a frame is
  // shown.
  if (st.parts->splitter.text_number != 0) {
    st.text_number = st.parts->splitter.text_number;
    st.parts->splitter.text_number = 0;
  }
  return result;
}

void MoviePaletteFadeStep() {
  MoviePlayerState& st = movie_state();
  MovieFade& f = st.fade;
  if (f.remaining <= 0) return;
  // Progress follows the decoded frame number, while remaining counts calls. With length 10, done
  // 4, from 0 and to 200 the value is 80; the last call takes the target exactly, whatever done
  // says.
  const int64_t done = std::clamp<int64_t>(int64_t(st.last_decoded) - f.base, 0, f.length);
  --f.remaining;
  for (int i = 0; i < 256; ++i) {
    uint32_t entry = 0;
    for (int c = 0; c < 3; ++c) {
      const int64_t from = (f.start[i] >> (8 * c)) & 255, to = (f.target[i] >> (8 * c)) & 255;
      const int64_t value = f.remaining == 0 ? to : ((f.length - done) * from + done * to) / f.length;
      entry |= uint32_t(value) << (8 * c);
    }
    st.entries[i] = entry;
  }
  if (st.upload == 0) st.upload = 1;
}

void MovieDecoderStep(bool* frame, bool* ended, int32_t* text_number, int32_t* palette_mode,
                      const uint32_t** entries) {
  MoviePlayerState& st = movie_state();
  *frame = false;
  *ended = false;
  *text_number = 0;
  *palette_mode = 0;
  *entries = st.entries;
  if (!st.parts || st.paused_by_user) return;
  // A decoded frame that is not yet due stays ready, and no further frame is decoded until it has
  // been shown.
  if (!st.frame_ready) {
    MovieDecodeNext();
    MovieSoundOutFeed();
  }
  const uint32_t now = Now();
  // After more than 200 ms without a picture one is forced due, so the display keeps moving even
  // when the sound clock does not.
  st.due = now - st.last_shown > kShowAtLeastEveryMs ? 1 : MovieFramesDue();
  // More than half a second of frames due, 7 or more at rate 12, pauses the sound so the picture
  // can catch up; it resumes once nothing is due.
  if (st.due > st.frame_rate / 2 && !st.sound_paused) {
    MovieSoundOutPause();
  } else if (st.due < 1 && st.sound_paused) {
    MovieSoundOutResume();
  }
  if (st.due > 0 && st.frame_ready) {
    MoviePaletteFadeStep();
    *frame = true;
    *palette_mode = st.upload;
    *text_number = st.text_number;
    st.upload = 0;
    st.frame_ready = false;
    st.text_number = 0;
    st.last_shown = now;
    if (st.first_frame) {
      st.first_frame = false;
      // The clock starts with the first picture shown, so the time spent decoding it does not
      // count as delay.
      st.start_time = MovieSoundOutPosition();
    }
  }
  *ended = st.stop || (st.decoded_any && st.frames_shown >= st.frame_count - 1);
}

// The numbers are a snapshot, but entries and ring point at the live state and change with it.
MovieDecoderView MovieDecoderInspect() {
  const MoviePlayerState& st = movie_state();
  MovieDecoderView v{};
  if (st.parts) {
    v.ring_bytes = st.parts->stream.ring_size;
    v.record_bytes = st.parts->stream.record_size;
  }
  v.frame_rate = st.frame_rate;
  v.frame_count = st.frame_count;
  v.frames_shown = st.frames_shown;
  v.last_decoded = st.last_decoded;
  v.skipped = st.skipped;
  v.behind = st.behind;
  v.sound_paused = st.sound_paused;
  v.stop = st.stop;
  v.prefetch_thread = st.prefetch_thread;
  v.entries = st.entries;
  v.ring = &st.ring;
  return v;
}
