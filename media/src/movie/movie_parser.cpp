/*
 * Reads a movie record by record from the stream and drives the splitter for each frame. The state
 * is 0 when a record head is expected, the type letter while its body is awaited, and 'e' while
 * the last frame is repeated. A header record sets the palette and frame count; a frame record is
 * split between the begin and end callbacks. A step that has to wait keeps its state, so the
 * caller simply steps again. The parser must be opened before it is stepped, and the file is
 * queued separately.
 */
#include "media/movie_parser.h"

#include <cstring>

#include "platform/runtime.h"

namespace {

uint32_t Be32(const uint8_t* p) { return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3]; }
uint16_t Le16(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }

// Takes n bytes; kMovieStreamRestarted sets the frame number to -1.
int ReadRecord(MovieParser* p, uint32_t n, const uint8_t** piece) {
  const int status = MovieStreamRead(p->stream, n, piece);
  // The step adds one before it handles a frame, so the first frame of the new file gets number 0.
  if (status == kMovieStreamRestarted) p->frame_number = -1;
  return status;
}

// A wait that can never end (the file is read whole and nothing more is queued) is the end.
uint16_t Wait(MovieParser* p, uint32_t n) {
  return MovieStreamAllRead(p->stream) && !MovieStreamHasData(p->stream, n) ? kMovieStepEnd : kMovieStepWait;
}

bool Header(MovieParser* p, const uint8_t* body, uint32_t length) {
  // A body too short to hold a version counts as version 0 and then fails the length check below.
  const uint16_t version = length >= 2 ? Le16(body) : 0;
  const uint32_t needed = version > 1 ? kMovieHeaderV2Bytes : kMovieHeaderV1Bytes;
  if (length < needed) {
    SYS_REPORT("movie header of %u bytes, under the %u of version %u", length, needed, version);
    return false;
  }
  MovieSetPalette(p->splitter, body + 6, true);
  p->frame_count = Le16(body + 2);
  // The palette's 256 three-byte colours start at 6 and end at 774, where later versions add the
  // rate. A rate of 0 leaves the current one alone.
  const uint16_t rate = version > 1 ? Le16(body + 774) : 0;
  if (rate != 0 && p->set_frame_rate) p->set_frame_rate(p->user, rate);
  MovieParserRestart(p);
  return true;
}

void Frame(MovieParser* p, uint32_t flags) {
  if (p->frame_begin)
    p->frame_begin(p->user, p->buffer, &p->rect, p->offset_x, p->offset_y, p->frame_number, p->frame_count);
  // A failed split does not fail this step: the mark makes the next step report the end.
  if (MovieFrameSplit(p->splitter, p->rect, p->offset_x, p->offset_y, p->record, p->body_length, flags) ==
      kMovieFrameFailed)
    p->end_mark = true;
  // An end callback takes over the decision when to stop, through MovieParserMarkEnd. Without one,
  // the movie ends at the first repeat: with 10 frames, numbered 0 to 9, that is number 10.
  if (p->frame_end)
    p->frame_end(p->user, p->buffer, &p->rect, p->offset_x, p->offset_y, p->frame_number, p->frame_count);
  else if (p->frame_number == int16_t(p->frame_count))
    p->end_mark = true;
  MovieFrameFinish(p->splitter);
}

}  // namespace

int MovieParserOpen(MovieParser* p, MovieStream* stream, MovieSplitter* splitter, MovieFrameCallback begin,
                    MovieFrameCallback end, void* user, int32_t width, int32_t height) {
  // Later opens only add a user and ignore their arguments; each needs its own close.
  if (p->users > 0) {
    ++p->users;
    return 0;
  }
  p->stream = stream;
  p->splitter = splitter;
  const uint32_t size = uint32_t(width) * uint32_t(height);
  // The pixels sit right behind the structure in one allocation, so a single Free releases both.
  p->buffer = static_cast<MovieFrameBuffer*>(sys_services()->Allocate(sizeof(MovieFrameBuffer) + size));
  if (!p->buffer) {
    SYS_REPORT("movie parser: no memory for a %dx%d frame", width, height);
    return 1;
  }
  p->buffer->pixels = reinterpret_cast<uint8_t*>(p->buffer + 1);
  p->buffer->width = uint16_t(width);
  p->buffer->height = uint16_t(height);
  p->buffer->size = size;
  std::memset(p->buffer->pixels, 0, size);
  p->frame_begin = begin;
  p->frame_end = end;
  p->user = user;
  p->users = 1;
  // Comes last because the reset takes its rectangle from the buffer and rewinds the stream set
  // above. A file already queued stays queued.
  MovieParserReset(p);
  return 0;
}

void MovieParserClose(MovieParser* p) {
  if (p->users <= 0 || --p->users > 0) return;
  p->frame_begin = p->frame_end = nullptr;
  sys_services()->Free(p->buffer);
  p->buffer = nullptr;
}

void MovieParserReset(MovieParser* p) {
  MovieChunkFilterClear(p->splitter, 0);
  MovieStreamRewind(p->stream);
  p->state = 0;
  p->frame_number = 0;
  p->frame_count = 1;
  p->offset_x = p->offset_y = 0;
  p->end_mark = false;
  MovieParserRestart(p);
}

void MovieParserRestart(MovieParser* p) {
  p->rect = p->buffer ? MovieFrameRect{0, 0, int16_t(p->buffer->width), int16_t(p->buffer->height)}
                      : MovieFrameRect{0, 0, 320, 200};
  p->offset_x = p->offset_y = 0;
  MovieChunkFilterClear(p->splitter, 0);
}

void MovieParserOpenFile(MovieParser* p, const char* name) { MovieStreamSetFile(p->stream, name, kMoviePreambleBytes); }

void MovieParserMarkEnd(MovieParser* p) { p->end_mark = true; }

uint16_t MovieParserStep(MovieParser* p, uint32_t flags) {
  // The mark is used up when reported, so stepping again carries on with the stream.
  if (p->end_mark) {
    p->end_mark = false;
    return kMovieStepEnd;
  }
  for (;;) {
    const uint8_t* piece = nullptr;
    if (p->state == 0) {
      const int status = ReadRecord(p, kMovieRecordHeadBytes, &piece);
      if (status == kMovieStreamWait) return Wait(p, kMovieRecordHeadBytes);
      if (status == kMovieStreamTooLarge) return kMovieStepError;
      if (status == kMovieStreamRestarted) continue;
      p->body_length = Be32(piece + 4);
      if (piece[0] != 'A' && piece[0] != 'F') {  // a type byte of 0 or 'e' must not pose as a parser state
        SYS_REPORT("movie: unexpected record type 0x%02X (%u bytes)", piece[0], p->body_length);
        return kMovieStepError;
      }
      p->state = piece[0];
      continue;
    }
    if (p->state == 'A' || p->state == 'F') {
      const int status = ReadRecord(p, p->body_length, &piece);
      // The type letter stays in the state, so the next step asks for the body again and not for
      // another head.
      if (status == kMovieStreamWait) return Wait(p, p->body_length);
      if (status == kMovieStreamTooLarge) return kMovieStepError;
      if (status == kMovieStreamRestarted) {  // a new file began: its first record head comes next
        p->state = 0;
        continue;
      }
      p->record = piece;
      const uint16_t kind = p->state;
      p->state = 0;
      if (kind == 'A') {
        if (!Header(p, piece, p->body_length)) return kMovieStepError;
        continue;
      }
      p->frame_number = int16_t(p->frame_number + 1);
      Frame(p, flags);
      // Numbers start at 0, so with 10 frames repeating begins after number 9, unless data of a
      // next file has already arrived.
      if (p->frame_number >= int32_t(p->frame_count) - 1 && !MovieStreamAtEnd(p->stream)) p->state = 'e';
      return p->frame_number < 10 ? kMovieStepEarlyFrame : kMovieStepFrame;
    }
    if (p->state == 'e') {
      p->frame_number = int16_t(p->frame_number + 1);
      // No read has happened since the record was handed out, so its bytes are still held in the
      // stream and can be split again.
      Frame(p, flags);
      if (MovieStreamAtEnd(p->stream)) p->state = 0;
      return kMovieStepRepeat;
    }
    return kMovieStepError;
  }
}
