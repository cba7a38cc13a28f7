// Music descriptions (docs/formats/music.md): voices of the sound generators
// and their note lines at a tempo, made into the sound description of one
// track whose layers are the notes.
#pragma once
#include <string>

#include "sound_description.h"

namespace sfxgen {

constexpr int kMaxVoices = 16;
constexpr int kMaxNotes = 4096;
constexpr double kMinTempo = 20, kMaxTempo = 400;

// Parses a music description into a sound description (one layer a note);
// false with "<file>:<line>: <reason>" in `error`.
bool ParseMusicDescription(const std::string& text, const std::string& file, SoundDescription* out,
                           std::string* error);

// The frequency of a pitch name (C, D, E, F, G, A or B, an optional # or b, an
// octave 0..8; A4 is 440 Hz); false for any other word.
bool PitchFrequency(const std::string& word, double* hz);

}  // namespace sfxgen
