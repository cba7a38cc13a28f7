// The sample registry: the name hash, the per-world arrays and the samples
// section. Samples live in the array of the world that registered them; freeing
// a world's samples unloads and unhashes them first.
#include "engine/sound_samples.h"

#include <cstring>

#include "engine/defs_names.h"
#include "engine/entries.h"
#include "engine/object_entries.h"
#include "engine/sound_voices.h"
#include "engine/world.h"
#include "engine/world_words.h"
#include "platform/name_hash.h"
#include "platform/runtime.h"
#include "../defs/defs_common.h"
#include "../tuning.h"
#include "../world/world_lines.h"

// Bytes of the sample buffers now held, kept up to date by the load and unload functions of the
// cache.
uint32_t sfx_cache_total = 0;
uint32_t sfx_cache_budget = kSampleCacheBudget;
uint32_t sfx_buffer_flags = kSampleBufferFlags;
SfxCachePosition sfx_cache_position = {0, 0};

namespace {

NameHash* sample_hash = nullptr;

int32_t sample_bytes(const World* world) { return world->sample_count * kMemSampleBytes; }

// Registers the sample without asking for its data, which sfx_sample_buffer loads when a voice
// first needs it.
SoundSample* ambient_sample(const char* name) { return sfx_sample_get(name, 0); }

// Bytes divided by whole kilohertz give milliseconds for 8-bit mono, halved for 16 bits and again
// for stereo. 88200 bytes at 44100 Hz, 16-bit mono: 88200 / 44 = 2004, halved to 1002. Dropping
// the fraction of the rate makes the result slightly long.
uint32_t length_ms(uint32_t bytes, uint32_t rate, uint32_t bits, uint32_t stereo) {
  uint32_t khz = rate / 1000;
  if (khz == 0) return 0;  // the header reader refuses rates below 1000 Hz
  uint32_t ms = bytes / khz;
  if (bits == 16) ms /= 2;
  if (stereo) ms /= 2;
  return ms;
}

// Fills the world's next entry from the open file; false for a file that is not a sample.
bool register_from_file(World* world, HostFile file, const char* key, SoundSample* out) {
  int rate = 0, bits = 0, stereo = 0;
  uint32_t offset = 0;
  uint32_t bytes = sfx_sample_read_header(file, &rate, &bits, &stereo, &offset);
  if (bytes == 0) return false;
  std::memset(out, 0, sizeof(*out));
  // Copies the full length of the name field, so key must point to a buffer at least that long.
  std::memcpy(out->name, key, sizeof(out->name));
  // The count has not been raised yet, so it is this entry's own position: the third sample gets
  // 2. The extra bit tells samples of the persistent world apart.
  out->index = uint32_t(world->sample_count) | (world->flags & WORLD_PERSISTENT ? WORLD_PERSISTENT_INDEX : 0);
  out->data_bytes = bytes;
  out->sample_rate = uint32_t(rate);
  out->bits = uint32_t(bits);
  out->stereo = stereo ? 1 : 0;
  out->data_offset = offset;
  out->length_ms = length_ms(bytes, out->sample_rate, out->bits, out->stereo);
  // Starts marked, so the first eviction sweep that could take it passes it over.
  out->recently_used = 1;
  return true;
}

}  // namespace

// May be called again, since an existing table is kept. The entry points are set once the table is
// known to exist.
int sfx_samples_init() {
  if (!sample_hash) sample_hash = hash_create(kSampleHashBuckets);
  if (!sample_hash) return 0;
  eng_entries.free_samples = sfx_samples_free_all;
  eng_entries.sample_bytes = sample_bytes;
  eng_entries.ambient_sample = ambient_sample;
  // The voices, which play what the cache holds, hear of objects that go.
  obj_entries.sound_object_gone = sfx_object_removed;
  return world_register_section(world_words.samples, sfx_parse_samples_section);
}

// Only the table goes here. The samples belong to their worlds and can still be freed afterwards,
// because sfx_sample_remove does nothing without a table.
int sfx_samples_shutdown() {
  if (!sample_hash) return 0;
  hash_destroy(sample_hash);
  sample_hash = nullptr;
  return 1;
}

bool sfx_samples_ready() { return sample_hash != nullptr; }

SoundSample* sfx_sample_lookup(const char* name) {
  if (!sample_hash || !name) return nullptr;
  char key[32];
  // sfx_sample_get passes a key that is already built, so defs_key must leave a finished key
  // unchanged.
  defs_key(key, name);
  return static_cast<SoundSample*>(hash_find(sample_hash, key));
}

int sfx_sample_insert(SoundSample* sample) { return sample_hash && hash_insert(sample_hash, sample->name, sample); }

void sfx_sample_remove(SoundSample* sample) {
  // The entry is removed only if it points to this very sample, so another sample under the same
  // name keeps its place.
  if (sample_hash && hash_find(sample_hash, sample->name) == sample) hash_remove(sample_hash, sample->name);
}

// Finds a sample by name, or registers it from its file in the world being loaded. Outside a load,
// or with that world's array full, an unknown name gives null.
SoundSample* sfx_sample_get(const char* name, int load) {
  if (!sample_hash || !name) return nullptr;
  char key[32];
  defs_key(key, name);
  if (defs_is_none(key)) return nullptr;
  if (SoundSample* found = sfx_sample_lookup(key)) {
    if (load && !(found->flags & SFX_SAMPLE_LOADED)) sfx_sample_load(found);
    return found;
  }
  HostServices* host = sys_services();
  char file_name[128];
  defs_file_name(file_name, name);
  HostFile file = host->Open(file_name, "rb");
  if (!file) return nullptr;
  World* world = world_loading;
  SoundSample* sample = nullptr;
  if (world && world->samples && world->sample_count < world->sample_capacity) {
    SoundSample* slot = &world->samples[world->sample_count];
    // The count rises only after both the header and the hash entry succeed. A failed slot is
    // cleared and used again by the next sample.
    if (register_from_file(world, file, key, slot) && sfx_sample_insert(slot)) {
      ++world->sample_count;
      sample = slot;
    } else {
      std::memset(slot, 0, sizeof(*slot));
    }
  }
  host->Close(file);
  return sample;
}

// The array is sized once and does not grow, since the hash holds pointers into it. For n = 0 a
// null array is accepted.
int sfx_samples_alloc(World* world, int32_t n) {
  world->samples = static_cast<SoundSample*>(world_calloc(size_t(n), sizeof(SoundSample)));
  if (n && !world->samples) return 0;
  world->sample_capacity = n;
  world->sample_count = 0;
  return 1;
}

void sfx_samples_free_all(World* world) {
  // The hash points into this array and the cache holds its buffers, so both must let go before
  // the memory is released.
  for (int32_t i = 0; i < world->sample_count; ++i) {
    sfx_sample_unload(&world->samples[i]);
    sfx_sample_remove(&world->samples[i]);
  }
  world_release(world->samples);
  world->samples = nullptr;
  world->sample_count = world->sample_capacity = 0;
  // The saved sweep position may point past the samples that are left, so the next eviction starts
  // from the beginning.
  sfx_cache_position = {0, 0};
}

int sfx_parse_samples_section(World* world, int reload) {
  if (reload != 0) return 0;
  if (!world_once_claim(kWorldOnceSamples, world_words.samples)) return 0;
  world_report_progress(0);
  WorldLines in;
  wl_start(&in);
  int32_t count;
  if (!wl_block_open(&in, world_words.samples, &count)) return 0;
  // An empty section succeeds and leaves the world without an array.
  if (count == 0) return 1;
  if (world->samples) return wl_fail(&in, "the world already holds its samples");
  if (!sfx_samples_alloc(world, count)) return wl_fail(&in, "no memory for %d samples", count);
  int32_t lines = 0;
  // The count given by the block is also the array's capacity, so each line can register one new
  // sample. A line that registers nothing does not end the section.
  while (wl_block_item(&in, &lines, count)) {
    if (sfx_samples_ready()) sfx_sample_get(wl_word(0), wl_token_count() > 1);
  }
  return in.ok;
}
