// The streamed movies' video operations over the display's back buffer: the
// mode stays as it is, frames land in the whole back buffer, palettes go
// through the current brightness with entry 0 black.
#pragma once
#include "media/movie_player.h"

void MovieVideoLock(MovieSurfaceInfo* info, MovieTargetRect* target);
void MovieVideoShow(const MovieSurfaceInfo* info, const MovieTargetRect* target);
void MovieVideoClear();
void MovieVideoSetPalette(const uint32_t* entries, int32_t first, int32_t count);

extern const MovieVideoOps kStreamedMovieVideo;
