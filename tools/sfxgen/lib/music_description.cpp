/*
 * Turns the text of a music description into a SoundDescription whose layers are single notes.
 * Lines are handled in order, and notes can use only the tempo and voices given above them. A
 * voice keeps a template layer and its own clock, so its notes lines follow one another while
 * different voices sound together. Notes go straight into out->layers and stretch out->length to
 * the end of the longest voice. The first mistake ends the parse with false and leaves `out`
 * partly filled.
 */
#include "music_description.h"

#include "description_lines.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <sstream>
#include <vector>

namespace sfxgen {
namespace {

// 2^(k/12) for k = 0..11: equal temperament without library powers, so every
// build computes the same frequencies.
constexpr double kSemitone[12] = {1.0,
                                  1.0594630943592953,
                                  1.122462048309373,
                                  1.189207115002721,
                                  1.2599210498948732,
                                  1.3348398541700344,
                                  1.4142135623730951,
                                  1.4983070768766815,
                                  1.5874010519681994,
                                  1.6817928305074290,
                                  1.7817974362806785,
                                  1.8877486253633868};
// At tempo 400 the shortest note takes 0.15 * 0.0625 = 0.009375 s. At tempo 20 a note of 64 beats
// would take 192 s, so this range does not replace the 30-second check in ParseNotes.
constexpr double kShortestBeats = 0.0625, kLongestBeats = 64;
// The share of a note's time that sounds: 0.9 leaves the last tenth silent before the next note.
constexpr double kDefaultLegato = 0.9;

// `sound` is a template: its at and length keep their defaults here, and ParseNotes sets them in
// the copy it makes for a note.
struct Voice {
  std::string name;
  Layer sound;  // wave or noise, level, attack, decay, pan
  double legato = kDefaultLegato;
  // Rests count too, and notes count in full, before legato shortens them, so this is where the
  // next note starts.
  double time = 0;  // seconds of notes so far
};

// The pointer leads into the vector and holds until a voice is added, since push_back may move the
// elements. ParseNotes adds none, so it can keep it for a whole line.
Voice* FindVoice(std::vector<Voice>& voices, const std::string& name) {
  for (Voice& v : voices)
    if (v.name == name) return &v;
  return nullptr;
}

// voice NAME (wave W | noise CUTOFF) [level L] [attack S] [decay S] [pan P] [legato F]
bool ParseVoice(const std::vector<std::string>& words, LineReader* r, std::vector<Voice>* voices) {
  // Four words are the keyword, the name, the generator and its value, so words[1] to words[3]
  // exist below.
  if (words.size() < 4) return r->Fail("a voice needs a name and 'wave W' or 'noise CUTOFF'");
  if (words[1].size() > 31) return r->Fail("a voice name has at most 31 characters");
  if (FindVoice(*voices, words[1])) return r->Fail("voice '" + words[1] + "' is given twice");
  if (voices->size() >= size_t(kMaxVoices)) return r->Fail("more than 16 voices");
  Voice v;
  v.name = words[1];
  if (words[2] == "wave") {
    if (!ParseWave(words[3], &v.sound.wave)) return r->Fail("unknown wave '" + words[3] + "'");
  } else if (words[2] == "noise") {
    v.sound.noise = true;
    if (!r->Number(words[3], 20, 11025, "cutoff", &v.sound.from_hz)) return false;
  } else {
    return r->Fail("a voice's generator is 'wave W' or 'noise CUTOFF', not '" + words[2] + "'");
  }
  // Options may come in any order; when one is repeated, the later value stands.
  for (size_t i = 4; i < words.size(); i += 2) {
    const std::string& option = words[i];
    if (i + 1 >= words.size()) return r->Fail("option '" + option + "' needs a value");
    const std::string& value = words[i + 1];
    // Just the matching branch runs, and an unknown option ends in Fail, which is false, so `ok`
    // covers both a bad value and a bad name.
    bool ok = option == "level"    ? r->Number(value, 0, 1, "level", &v.sound.level)
              : option == "attack" ? r->Number(value, 0, kMaxLength, "attack", &v.sound.attack)
              : option == "decay"  ? r->Number(value, 0, kMaxLength, "decay", &v.sound.decay)
              : option == "pan"    ? r->Number(value, -1, 1, "pan", &v.sound.pan)
              : option == "legato" ? r->Number(value, 0.1, 1, "legato", &v.legato)
                                   : r->Fail("unknown option '" + option + "'");
    if (!ok) return false;
  }
  voices->push_back(v);
  return true;
}

// notes NAME (PITCH|- BEATS)...: each note a layer of the voice's sound.
bool ParseNotes(const std::vector<std::string>& words, LineReader* r, double tempo, std::vector<Voice>* voices,
                SoundDescription* out) {
  // The tempo is 0 until its line is read, and an accepted one is at least 20.
  if (tempo <= 0) return r->Fail("notes before the tempo");
  if (words.size() < 2) return r->Fail("notes need a voice");
  Voice* v = FindVoice(*voices, words[1]);
  if (!v) return r->Fail("no voice '" + words[1] + "'");
  // Keyword and voice make two words and a pair adds two, so a complete line has an even count. A
  // line with no pairs passes and adds nothing.
  if (words.size() % 2 != 0) return r->Fail("notes come in pairs of a pitch (or -) and beats");
  const double beat = 60.0 / tempo;
  for (size_t i = 2; i + 1 < words.size(); i += 2) {
    double beats = 0, hz = 0;
    if (!r->Number(words[i + 1], kShortestBeats, kLongestBeats, "beats", &beats)) return false;
    // A rest, or an x on a noise voice, skips the pitch lookup. A noise voice takes a pitch name
    // as well, but it changes nothing, since the cutoff stays in from_hz.
    bool rest = words[i] == "-";
    bool hit = v->sound.noise && words[i] == "x";
    if (!rest && !hit && !PitchFrequency(words[i], &hz)) return r->Fail("not a pitch: '" + words[i] + "'");
    double length = beats * beat;
    // Tested before the note is added, and with its full time: at tempo 60, 20 beats and then 11
    // make 31 s and are refused, whatever the legato.
    if (v->time + length > kMaxLength) return r->Fail("voice '" + v->name + "' runs past 30 seconds");
    if (!rest) {
      if (out->layers.size() >= size_t(kMaxNotes)) return r->Fail("more than 4096 notes");
      Layer note = v->sound;
      // Equal ends make AddLayer's sweep a steady tone.
      if (!note.noise) note.from_hz = note.to_hz = hz;
      note.at = v->time;
      // Two beats at tempo 120 take 1 s; with legato 0.5 the note sounds for 0.5 s, while the
      // clock below still moves on by 1 s.
      note.length = length * v->legato;
      out->layers.push_back(note);
    }
    v->time += length;
    // Done for rests as well, so a rest at the end lengthens the track.
    if (v->time > out->length) out->length = v->time;
  }
  return true;
}

}  // namespace

// Counts semitones from A4 and splits them into octaves and a remainder of 0..11. C#4 is -9 + 1 =
// -8, which gives octave -1 and remainder 4: 440 * 1.25992 / 2 = 277.18 Hz. `hz` is written only
// on success.
bool PitchFrequency(const std::string& word, double* hz) {
  // Octave numbers change at C, so C to G lie below the A of their octave and B lies above it.
  static const int kFromA[7] = {0, 2, -9, -7, -5, -4, -2};  // A B C D E F G
  if (word.size() < 2 || word.size() > 3 || word[0] < 'A' || word[0] > 'G') return false;
  int semitones = kFromA[word[0] - 'A'];
  size_t at = 1;
  // Steps past the sign, so `at` is left on the octave digit. For "A#" it reaches the end, and the
  // length test below refuses the word before the digit is read.
  if (word[at] == '#' || word[at] == 'b') semitones += word[at++] == '#' ? 1 : -1;
  if (at + 1 != word.size() || word[at] < '0' || word[at] > '8') return false;
  semitones += (word[at] - '4') * 12;
  // Rounds down for negatives too, where plain division would round towards zero: -9 gives -(20 /
  // 12) = -1 and index 3, and -12 gives -1 and index 0.
  int octaves = semitones >= 0 ? semitones / 12 : -((11 - semitones) / 12);
  *hz = std::ldexp(440.0 * kSemitone[semitones - octaves * 12], octaves);
  return true;
}

bool ParseMusicDescription(const std::string& text, const std::string& file, SoundDescription* out,
                           std::string* error) {
  *out = SoundDescription{};
  LineReader r{file, 0, error};
  std::vector<Voice> voices;
  double tempo = 0;
  bool seen_rate = false, seen_bits = false, seen_stereo = false;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    // Counted before blank and comment lines are skipped, so messages match the file's own
    // numbering.
    ++r.line;
    std::vector<std::string> words = Words(line);
    if (words.empty() || words[0][0] == '#') continue;
    const std::string& key = words[0];
    double v = 0;
    if (key == "voice") {
      if (!ParseVoice(words, &r, &voices)) return false;
    } else if (key == "notes") {
      if (!ParseNotes(words, &r, tempo, &voices, out)) return false;
    } else if (key == "tempo") {
      // A tempo above 0 doubles as the mark that the line was seen; one tempo holds for the whole
      // piece.
      if (tempo > 0) return r.Fail("'tempo' given twice");
      if (words.size() != 2) return r.Fail("'tempo' takes one value");
      if (!r.Number(words[1], kMinTempo, kMaxTempo, "tempo", &tempo)) return false;
    } else if (key == "rate") {
      if (seen_rate || words.size() != 2) return r.Fail("'rate' takes one value, once");
      if (!r.Number(words[1], 11025, 22050, "rate", &v) || (v != 11025 && v != 22050))
        return r.Fail("rate is 11025 or 22050");
      out->rate = int(v);
      seen_rate = true;
    } else if (key == "bits") {
      if (seen_bits || words.size() != 2) return r.Fail("'bits' takes one value, once");
      if (!r.Number(words[1], 8, 16, "bits", &v) || (v != 8 && v != 16)) return r.Fail("bits is 8 or 16");
      out->bits = int(v);
      seen_bits = true;
    } else if (key == "stereo") {
      if (seen_stereo || words.size() != 1) return r.Fail("'stereo' takes no value, once");
      out->stereo = seen_stereo = true;
    } else {
      return r.Fail("unknown statement '" + key + "'");
    }
  }
  r.line = 0;
  // Rests make no layers, so a piece of nothing but rests is refused here even though it has a
  // length.
  if (out->layers.empty()) {
    *error = file + ": no notes";
    return false;
  }
  return true;
}

}  // namespace sfxgen
