// The AI-profile file (docs/formats/ai-profile.md): a line of key=value words,
// then one line per behaviour.
#include <cstring>

#include "engine/defs_aiprof.h"
#include "g3d/trig.h"
#include "platform/rounding.h"
#include "platform/tokenizer.h"
#include "../tuning.h"
#include "../world/world_lines.h"
#include "defs_common.h"

namespace {

// Pairs a word of the file with the member it sets, so that read_values can store any of them with
// one statement.
struct ProfileKey {
  const char* key;
  float AiProfile::*field;
};

// In the order in which they are tested; view_cone is stored as a cosine.
constexpr ProfileKey kKeys[] = {
    {"value_a", &AiProfile::value_a},         {"value_b", &AiProfile::value_b},
    {"probe_height", &AiProfile::probe_height}, {"sight_range", &AiProfile::sight_range},
    {"hearing_range", &AiProfile::hearing_range}, {"value_g", &AiProfile::value_g},
    {"view_cone", &AiProfile::view_cone_cos},   {"value_h", &AiProfile::value_h},
};

// These values stand for keys the file leaves out. The view cone is already in its stored form: 0
// is the cosine of 90 degrees. Zeroing also sets entry_count to 0, from where read_entry appends.
void set_defaults(AiProfile* profile) {
  std::memset(profile, 0, sizeof(*profile));
  profile->probe_height = 0.5f;
  profile->sight_range = 20.0f;
  profile->hearing_range = 10.0f;
  profile->view_cone_cos = 0.0f;
  profile->value_h = 0.5f;
}

void read_values(AiProfile* profile) {
  for (int i = 0; i < tok_count(); ++i) {
    const TokenPair& pair = tok_pairs()[i];
    // This compares pointers, not text: a word without a value has both pointing at the same
    // string, and is passed over here.
    if (pair.key == pair.value) continue;
    for (const ProfileKey& key : kKeys) {
      if (std::strcmp(pair.key, key.key) != 0) continue;
      float value;
      // A bad number is reported and the default stays; the break leaves the key search, and the
      // next word is still read.
      if (!defs_read_real(pair.value, &value)) {
        wl_report("%s=%s is not a number", pair.key, pair.value);
        break;
      }
      if (key.field == &AiProfile::view_cone_cos) {
        float sine;
        // The angle is scaled before the call, so value can take the cosine as output; the sine is
        // not used.
        g3d_sin_cos(value * kAiprofConeFactor, &sine, &value);
      }
      profile->*key.field = value;
      break;
    }
  }
}

// A behaviour line: the kind's name, then up to eight parameters.
void read_entry(AiProfile* profile) {
  const char* name = tok_pairs()[0].key;
  const AiBehaviourKind* kind = aictl_find_behaviour(name);
  if (!kind) {
    wl_report("behaviour %s is not known: line skipped", name);
    return;
  }
  // Built in a local so that a bad parameter leaves the profile untouched. Parameters not given
  // stay 0.
  AiBehaviourEntry entry{};
  for (int p = 0; p < AI_BEHAVIOUR_PARAMETERS && p + 1 < tok_count(); ++p) {
    const TokenPair& pair = tok_pairs()[p + 1];
    if (pair.key != pair.value || !defs_read_real(pair.key, &entry.reals[p])) {
      wl_report("behaviour %s: parameter %d is not a number: line skipped", name, p + 1);
      return;
    }
    // Each parameter is kept both as a real and as an integer.
    entry.ints[p] = rnd_floor(entry.reals[p]);
  }
  entry.required = kind->required;
  entry.forbidden = kind->forbidden;
  entry.messages = kind->messages;
  entry.callback = kind->callback;
  // There is no bounds test here; the caller checks for a free entry before each call.
  profile->entries[profile->entry_count++] = entry;
}

}  // namespace

int defs_aiprof_load(const char* file_name, AiProfile* profile) {
  set_defaults(profile);
  if (!tok_open(file_name)) {
    tok_close();
    return 0;
  }
  // The first line with tokens is taken as the value line. If a file starts with a behaviour
  // instead, its bare words are ignored there and that behaviour is lost.
  if (!defs_next_tokens()) {
    wl_report("AI profile %s is empty", file_name);
    tok_close();
    return 0;
  }
  read_values(profile);
  while (defs_next_tokens()) {
    if (profile->entry_count == AI_PROFILE_ENTRIES) {
      wl_report("more than %d behaviours: the rest are ignored", AI_PROFILE_ENTRIES);
      break;
    }
    read_entry(profile);
  }
  tok_close();
  return 1;
}
