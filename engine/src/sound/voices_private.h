// What the voice files share.
#pragma once
#include <cstdint>

struct Voice;

// Where the next search for a voice to steal begins.
inline int32_t voice_steal_index = 0;

// Takes the sample's playable buffer (the use count goes up), sets its volume
// and, with 3D sound on, fetches its 3D interface; false when there is none.
bool voice_get_buffer(Voice* voice);
