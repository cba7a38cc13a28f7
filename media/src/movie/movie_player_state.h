// The player's one instance, shared by the front end and the decoder.
#pragma once
#include <cstdint>

#include "media/movie_codec.h"
#include "media/movie_frame.h"
#include "media/movie_parser.h"
#include "media/movie_player.h"
#include "media/movie_sound.h"
#include "media/movie_stream.h"

// The one memory block of a prepared movie.
struct MovieParts {
  MovieStream stream;
  MovieSplitter splitter;
  MovieParser parser;
  MovieCodec codec;
  MovieSoundAssembler assembler;
};

struct MovieFade {
  uint32_t start[256];
  uint32_t target[256];
  int32_t base, length, remaining;
};

struct MoviePlayerState {
  // Layers.
  bool decoder_open, decoder_begun, player_open, player_begun;
  HostServices* host;
  MovieVideoOps video;
  MovieSoundOps sound_user;  // as the user set them
  MovieSoundOps sound;       // the decoder's: the user's, or none
  bool has_sound;
  int32_t volume;
  bool playing;
  bool mode_set;

  // Decoder.
  MovieParts* parts;
  bool (*start_thread)(MovieStream* stream);
  bool prefetch_thread;
  MovieSoundRing ring;
  bool ring_open;
  uint16_t last_result;
  int32_t text_number;

  // Timing.
  int32_t frame_rate;
  uint32_t start_time;
  uint32_t last_shown;
  bool first_frame;
  int32_t frames_shown;
  int32_t last_decoded;
  bool decoded_any;
  int32_t frame_count;
  bool behind;
  int32_t skipped;
  bool stop;
  bool paused_by_user;
  bool sound_paused;
  int32_t due;

  // Frame image.
  MovieFrameImage image;
  bool has_image;
  bool frame_ready;

  // Palette.
  uint32_t entries[256];
  int32_t upload;
  MovieFade fade;
};

MoviePlayerState& movie_state();
void MovieReportError(const char* format, ...);
