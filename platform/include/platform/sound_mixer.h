// What the sound back end's software mixer offers beyond the sound device: the
// choice of output, its pacing and the memory output's frames. The mix is 16-bit
// stereo at the output's rate.
//
// Mixing is paced by the process clock: mix_pump() mixes every frame due up to
// the clock's now, and every state change pumps first, so a change takes effect
// at a definite sample. Under the fake clock the mix therefore advances only
// with the frames.
#pragma once
#include <cstddef>
#include <cstdint>

struct MixBuffer;

enum class MixOutput { Device, Memory };

bool mix_has_device();  // an audio device plays the mix
void mix_pump();
// Memory output: takes up to `max_frames` mixed stereo frames, oldest first.
size_t mix_capture_take(int16_t* frames, size_t max_frames);
