// Level music: a range of numbered tracks from a start track, or one of four
// tracks at random, optionally restarted when it ends; a master volume from
// the player's settings keeps it quiet while it is 0. Main thread only.
#pragma once
#include <cstdint>

struct MusicState {
  bool open;         // the track player opened
  bool active;       // music has been requested
  bool random_mode;  // the random set, else the range
  bool restart;      // restarted when it ends
  bool muted;        // the master volume is 0
  int32_t first, last, start;
  int32_t random_tracks[4];
  int32_t random_index;
  float next_check;  // game seconds before which the end is not looked for
};

extern MusicState music_state;
extern float music_master_volume;   // 0..1
extern float music_applied_volume;  // last handed to the track player

// Seconds between the looks for a finished track; input idle time before a
// finished track restarts; volumes at most this far from 0 count as 0.
constexpr float MUSIC_CHECK_INTERVAL = 1.0f;
constexpr uint32_t MUSIC_IDLE_MS = 2000;
constexpr float MUSIC_SILENT = 1e-3f;

// Opens the track player; always 1.
int music_init();
void music_shutdown();
bool music_play_range(int32_t first, int32_t last, int32_t start, bool restart);
bool music_play_random(int32_t t0, int32_t t1, int32_t t2, int32_t t3);
void music_stop();
void music_set_master_volume(float volume);
// The requested volume times the master volume; a request of 0 stops the music.
void music_set_volume(float volume);
// Once a frame (not forced), and forced after a player's death and when the
// master volume comes back: restarts a finished track of a restarting request.
void music_update(int32_t force);
