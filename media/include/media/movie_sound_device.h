// The movie sound operations over the sound device: the ring streamed into a
// looping five-second buffer, whose play cursor is the movie's clock. The
// buffer plays once one second is in it; an underrun stops it (the clock stands
// still) until half a second more than the played position is written. The
// reported time never goes backwards.
#pragma once
#include <cstdint>

#include "media/movie_player.h"

int MovieSoundOpen(int32_t rate, int32_t channels, int32_t bits, MovieSoundRing* ring);
void MovieSoundClose(MovieSoundRing* ring);
int MovieSoundPause(MovieSoundRing* ring);
int MovieSoundResume(MovieSoundRing* ring);
void MovieSoundFeed(MovieSoundRing* ring);
uint32_t MovieSoundPosition(MovieSoundRing* ring);

// The six in the order of MovieSoundOps.
const MovieSoundOps* MovieSoundDeviceOps();

// The buffer's attenuation for a player volume of 0..127, in hundredths of a decibel.
int32_t MovieSoundAttenuation(int32_t volume);
