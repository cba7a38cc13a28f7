// Operations of modules built later, declared here so that the player code can
// call them; until their modules exist they do nothing.
#pragma once
#include <cstdint>

// The music update: once a frame, and forced after a player's death.
void music_update(int32_t force);
