/*
 * Keeps one music request, either a range of tracks or a random choice among four, and plays it
 * through the platform's track player. The play functions store the request in music_state and
 * start it at once, unless the master volume is 0. music_update looks from time to time whether a
 * restarting request has run out and plays it again. The volume sent to the player is the
 * requested volume times the master volume, and muting stops the player while the request stays
 * active for later.
 */
#include "engine/music.h"

#include "engine/clock.h"
#include "engine/input.h"
#include "platform/random.h"
#include "platform/track_player.h"

MusicState music_state = {};
float music_master_volume = 1.0f;
float music_applied_volume = 1.0f;

namespace {

float clamp01(float v) { return v < 0.0f ? 0.0f : v > 1.0f ? 1.0f : v; }

// The volume last requested, applied again when the master volume changes.
float requested_volume = 1.0f;

void schedule_check() { music_state.next_check = clock_game_s + MUSIC_CHECK_INTERVAL; }

// Plays the stored request as if just made: a range from its start track, the
// random set with a new draw. False (the request dropped) when the play fails.
bool start_request() {
  MusicState& m = music_state;
  // Each start goes back to full requested volume. This comes before the test below, which needs
  // the applied volume with the master volume included.
  music_set_volume(1.0f);
  if (music_applied_volume > 0.0f) {
    bool ok;
    if (m.random_mode) {
      m.random_index = sys_rand() % 4;
      int32_t t = m.random_tracks[m.random_index];
      ok = track_play(t, t);
    } else {
      ok = track_play(m.start, m.last);
    }
    if (!ok) {
      m.active = false;
      return false;
    }
  }
  if (m.restart) schedule_check();
  return true;
}

}  // namespace

int music_init() {
  // A player that does not open is not an error: the result is kept in open, which shutdown and
  // the volume functions test.
  music_state.open = track_open();
  return 1;
}

void music_shutdown() {
  if (!music_state.open) return;
  track_close();
  music_state.open = false;
}

bool music_play_range(int32_t first, int32_t last, int32_t start, bool restart) {
  MusicState& m = music_state;
  if (m.active) music_stop();
  // A reversed range shrinks to its first track: 5 to 3 becomes 5 to 5. The start is then held
  // inside the range, so 9 in 2 to 6 becomes 6.
  if (first >= last) last = first;
  start = start < first ? first : start > last ? last : start;
  m.first = first;
  m.last = last;
  m.start = start;
  m.active = true;
  m.random_mode = false;
  m.restart = restart;
  if (m.muted) return true;  // kept: it plays when the master volume returns
  return start_request();
}

bool music_play_random(int32_t t0, int32_t t1, int32_t t2, int32_t t3) {
  MusicState& m = music_state;
  if (m.active) music_stop();
  m.random_tracks[0] = t0;
  m.random_tracks[1] = t1;
  m.random_tracks[2] = t2;
  m.random_tracks[3] = t3;
  m.active = true;
  m.random_mode = true;
  m.restart = true;
  if (m.muted) return true;
  return start_request();
}

void music_stop() {
  if (!music_state.active) return;
  track_stop();
  music_state.active = false;
}

// A nonzero force skips the idle and interval tests, but not the tests for an active, unmuted,
// restarting request.
void music_update(int32_t force) {
  MusicState& m = music_state;
  if (!m.active || m.muted) return;
  if (!force && input_idle_ms < MUSIC_IDLE_MS) return;
  if (!m.restart) return;
  if (!force && clock_game_s < m.next_check) return;
  // Set before the player is asked, so a track that is still playing is asked about once per
  // interval.
  schedule_check();
  if (track_is_playing()) return;
  bool ok;
  if (m.random_mode) {
    // Moves on by 0, 1 or 2 places, wrapping at four: from index 3 a step of 2 gives 1. The same
    // track may come up again.
    m.random_index = (m.random_index + sys_rand() % 3) % 4;
    int32_t t = m.random_tracks[m.random_index];
    ok = track_play(t, t);
  } else {
    // A repeat plays the whole range from first; the start track applies to the first play.
    ok = track_play(m.first, m.last);
  }
  if (!ok) {
    m.active = false;
    m.restart = false;
  }
}

void music_set_volume(float volume) {
  if (!music_state.open) return;
  float requested = clamp01(volume);
  requested_volume = requested;
  float v = requested * music_master_volume;
  // Near-silent values become exactly 0, which start_request tests for.
  if (v <= MUSIC_SILENT && v >= -MUSIC_SILENT) v = 0.0f;
  if (v == music_applied_volume) return;
  music_applied_volume = v;
  track_set_volume(v);
  // Only a requested 0 ends the music; the master volume's 0 keeps the request.
  if (requested <= MUSIC_SILENT && music_state.active) music_stop();
}

void music_set_master_volume(float volume) {
  MusicState& m = music_state;
  music_master_volume = clamp01(volume);
  const bool was_muted = m.muted;
  if (music_master_volume == 0.0f) {
    m.muted = true;
    if (m.open) track_stop();
  } else {
    // Cleared before the calls below, because music_update does nothing while muted.
    m.muted = false;
    if (m.open) {
      if (was_muted && m.active) start_request();
      else music_update(1);
    }
  }
  // Sends the product again under the new master volume: 0.5 requested at a master of 0.5 plays at
  // 0.25.
  if (m.open) music_set_volume(requested_volume);
}
