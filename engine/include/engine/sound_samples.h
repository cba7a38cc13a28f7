// Sound samples: named RIFF WAVE PCM files known to a world. Registering reads
// only the header; the data loads into a platform buffer on first use and is
// unloaded again (second chance over both worlds) when the cache's byte budget
// would be exceeded. One name hash serves the level and the persistent world.
// Main thread only.
#pragma once
#include <cstdint>

#include "platform/sound_device.h"

struct World;

constexpr uint32_t SFX_SAMPLE_LOADED = 1;

struct SoundSample {
  char name[32];          // base file name, folded, at most 31 characters
  uint32_t index;         // place in the world's array, plus 0x8000 in the persistent world
  uint32_t flags;         // SFX_SAMPLE_LOADED
  uint32_t data_bytes;
  uint32_t sample_rate;
  uint32_t bits;          // 8 or 16
  uint32_t stereo;
  uint32_t length_ms;     // data_bytes / (rate / 1000), halved for 16 bits and again for stereo
  uint32_t data_offset;   // where the data begins in the file
  uint32_t use_count;     // voices holding a duplicate of buffer
  uint32_t recently_used; // second-chance mark
  SoundBuffer* buffer;    // the loaded data, or null
};

// Where the next eviction search starts: world 0 the level, 1 the persistent one.
struct SfxCachePosition {
  int32_t world;
  int32_t index;
};

extern uint32_t sfx_cache_total;   // bytes of loaded sample data
extern uint32_t sfx_cache_budget;  // 4 MB
extern uint32_t sfx_buffer_flags;  // passed to sdev_buffer_create
extern SfxCachePosition sfx_cache_position;

// Creates the name hash and fills the entries this module owns; 1 when ready.
int sfx_samples_init();
// 0 when the cache was not ready; else destroys the hash and returns 1.
int sfx_samples_shutdown();
bool sfx_samples_ready();

// The samples section: `begin samples <count>`, lines `<name> [load]`, `end`.
// A section of this kind already read, or a world that already has samples,
// fails the load (file and line).
int sfx_parse_samples_section(World* world, int reload);
int sfx_samples_alloc(World* world, int32_t n);
// Unloads, unhashes and frees every sample of the world.
void sfx_samples_free_all(World* world);

// The sample of that name, registered into the loading world when new (not
// loaded then); null for the word for none, an unopenable or unusable file, a
// full array or a cache that is not ready. A known sample is loaded first when
// `load` is set.
SoundSample* sfx_sample_get(const char* name, int load);
// 1 when it loaded the data; 0 when already loaded or the load failed.
int sfx_sample_load(SoundSample* sample);
// 1 after releasing the data of a loaded sample.
int sfx_sample_unload(SoundSample* sample);
// A new playable duplicate of the sample's buffer (loading it when needed), or null.
SoundBuffer* sfx_sample_buffer(SoundSample* sample);
// Non-zero when all data_bytes were read into the sample's locked buffer.
int sfx_sample_read_data(HostFile file, SoundSample* sample);
// The bytes freed when at least `bytes_needed` were, else 0 (what was freed stays freed).
uint32_t sfx_cache_evict(uint32_t bytes_needed);

SoundSample* sfx_sample_lookup(const char* name);
int sfx_sample_insert(SoundSample* sample);
void sfx_sample_remove(SoundSample* sample);
