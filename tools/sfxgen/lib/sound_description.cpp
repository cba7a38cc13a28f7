/*
 * Reads a sound description line by line: tone and noise lines append layers, and the other
 * statements set properties of the whole sound, at most once each. Lines may come in any order,
 * but the order of the layers matters, because RenderSound mixes a layer's index into its noise
 * seed. Checks that need the whole text, such as the loop tail against the length, wait until the
 * last line is read. The first mistake ends the parse with false.
 */
#include "sound_description.h"

#include "description_lines.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <sstream>

namespace sfxgen {
namespace {

// `i` is the next unread word throughout. The caller passes a fresh Layer, since an option that is
// not given leaves its field as it was.
bool ParseLayer(const std::vector<std::string>& words, LineReader* r, Layer* layer) {
  size_t i = 1;
  layer->noise = words[0] == "noise";
  if (words.size() < 2) return r->Fail(words[0] + " needs a frequency");
  if (layer->noise) {
    if (!r->Number(words[i++], 20, 11025, "cutoff", &layer->from_hz)) return false;
  } else {
    if (!r->Number(words[i++], 1, 11025, "frequency", &layer->from_hz)) return false;
    layer->to_hz = layer->from_hz;
    double v;
    char* end = nullptr;
    // A second frequency is optional and makes a sweep, as in "tone 200 800". The comma makes
    // strtod set `end` before it is tested; "level" stops at its first letter and is left for the
    // options. A word such as "inf" passes here and is refused by Number.
    if (i < words.size() && (std::strtod(words[i].c_str(), &end), *end == '\0')) {
      if (!r->Number(words[i++], 1, 11025, "frequency", &v)) return false;
      layer->to_hz = v;
    }
  }
  while (i < words.size()) {
    const std::string& option = words[i++];
    if (i >= words.size()) return r->Fail("option '" + option + "' needs a value");
    const std::string& value = words[i++];
    double v = 0;
    if (option == "wave") {
      if (layer->noise) return r->Fail("a noise layer has no wave");
      if (!ParseWave(value, &layer->wave)) return r->Fail("unknown wave '" + value + "'");
    } else if (option == "level") {
      if (!r->Number(value, 0, 1, "level", &layer->level)) return false;
    } else if (option == "at") {
      if (!r->Number(value, 0, kMaxLength, "start", &layer->at)) return false;
    } else if (option == "for") {
      // The lower bound is above 0, so a given length can't be mistaken for the negative default
      // that means "to the end".
      if (!r->Number(value, 0.001, kMaxLength, "length", &layer->length)) return false;
    } else if (option == "attack") {
      if (!r->Number(value, 0, kMaxLength, "attack", &layer->attack)) return false;
    } else if (option == "decay") {
      if (!r->Number(value, 0, kMaxLength, "decay", &layer->decay)) return false;
    } else if (option == "pan") {
      if (!r->Number(value, -1, 1, "pan", &layer->pan)) return false;
    } else if (option == "repeat") {
      if (!r->Whole(value, 1, kMaxRepeats, "repeat count", &v)) return false;
      layer->repeats = int(v);
      // `repeat` takes two values, and `i` now stands on the second, the period.
      if (i >= words.size()) return r->Fail("repeat needs a count and a period");
      if (!r->Number(words[i++], 0.001, kMaxLength, "repeat period", &layer->every)) return false;
    } else {
      return r->Fail("unknown option '" + option + "'");
    }
  }
  return true;
}

}  // namespace

bool ParseSoundDescription(const std::string& text, const std::string& file,
                           SoundDescription* out, std::string* error) {
  *out = SoundDescription{};
  LineReader r{file, 0, error};
  bool seen[6] = {};
  // The positions match `seen`; length must stay at index 3, which the check after the loop reads.
  const char* kOnce[6] = {"rate", "bits", "stereo", "length", "seed", "loop"};
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    ++r.line;
    std::vector<std::string> words = Words(line);
    if (words.empty() || words[0][0] == '#') continue;
    const std::string& key = words[0];
    if (key == "tone" || key == "noise") {
      if (out->layers.size() >= size_t(kMaxLayers)) return r.Fail("more than 32 layers");
      Layer layer;
      if (!ParseLayer(words, &r, &layer)) return false;
      out->layers.push_back(layer);
      continue;
    }
    int once = -1;
    for (int k = 0; k < 6; ++k) {
      if (key == kOnce[k]) once = k;
    }
    if (once < 0) return r.Fail("unknown statement '" + key + "'");
    if (seen[once]) return r.Fail("'" + key + "' given twice");
    seen[once] = true;
    // Loop takes one or two words, so it is measured against its own count and bounded on the next
    // line.
    size_t wanted = (key == "stereo") ? 1 : (key == "loop") ? words.size() : 2;
    if (key == "loop" && words.size() > 2) return r.Fail("loop takes at most one value");
    if (words.size() != wanted) return r.Fail("'" + key + "' takes " + (wanted == 1 ? "no value" : "one value"));
    double v = 0;
    if (key == "rate") {
      // The wide range lets a rate such as 44100 through to the next line, whose message names the
      // two accepted rates.
      if (!r.Whole(words[1], 0, 1e9, "rate", &v)) return false;
      if (v != 11025 && v != 22050) return r.Fail("rate must be 11025 or 22050");
      out->rate = int(v);
    } else if (key == "bits") {
      if (!r.Whole(words[1], 0, 1e9, "bits", &v)) return false;
      if (v != 8 && v != 16) return r.Fail("bits must be 8 or 16");
      out->bits = int(v);
    } else if (key == "stereo") {
      out->stereo = true;
    } else if (key == "length") {
      if (!r.Number(words[1], 0.01, kMaxLength, "length", &out->length)) return false;
    } else if (key == "seed") {
      // The upper bound is the largest uint32_t, which a double holds exactly, so the cast below
      // fits.
      if (!r.Whole(words[1], 0, 4294967295.0, "seed", &v)) return false;
      out->seed = uint32_t(v);
    } else {
      out->loop = true;
      // A bare "loop" keeps the default tail of 0.05 s. The length may come on a later line, so
      // only the general bound of 15 s is tested here.
      if (words.size() == 2 && !r.Number(words[1], 0.001, kMaxLength / 2, "loop tail", &out->loop_tail)) {
        return false;
      }
    }
  }
  r.line = 0;
  if (!seen[3]) return r.Fail("no length given");
  if (out->layers.empty()) return r.Fail("no tone or noise layer");
  // This covers the default tail too: a bare "loop" needs a length of at least 0.1 s. It also
  // keeps the crossfade in RenderSound within the frames it plays.
  if (out->loop && out->loop_tail > out->length / 2) return r.Fail("loop tail longer than half the length");
  return true;
}

}  // namespace sfxgen
