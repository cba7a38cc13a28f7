// The player of numbered music tracks over the software mixer: track n is the
// sample track<nn>.wav (a sounds file), a range plays its tracks back to back
// and then ends. Volumes run 0..1 and become attenuation by the mixer's square
// law. Without a sound device nothing opens; headless runs mix into memory, so
// fake-clock runs end tracks on fixed frames. Main thread only.
#pragma once
#include <cstdint>

constexpr int32_t kTrackFirst = 1;
constexpr int32_t kTrackLast = 99;

// True when a sound device exists to play on.
bool track_open();
void track_close();
// Plays first..last (first alone when last is smaller); false, nothing playing,
// when the player is not open or a track is missing, unreadable or of another
// format than the first.
bool track_play(int32_t first, int32_t last);
void track_set_volume(float volume);
void track_stop();
// True until the last track of the range ends.
bool track_is_playing();

// The operations behind the six calls; tests install a recorder in place of
// the mixer's player and put the default back with track_player_reset.
struct TrackPlayer {
  bool (*open)();
  void (*close)();
  bool (*play)(int32_t first, int32_t last);
  void (*set_volume)(float volume);
  void (*stop)();
  bool (*is_playing)();
};
void track_player_install(const TrackPlayer& player);
void track_player_reset();
