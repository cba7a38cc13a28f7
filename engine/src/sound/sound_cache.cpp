// Loading, unloading and evicting sample data. The budget is soft: a load goes
// on whatever the eviction freed.
#include <cstring>

#include "engine/sound_samples.h"
#include "engine/world.h"
#include "platform/runtime.h"
#include "../tuning.h"

namespace {

// Side 1 is the persistent world when there is one. Otherwise the answer is the current world, or
// the one being loaded when none is current, and it may be null.
World* cache_world(int32_t which) {
  if (which == 1 && world_persistent) return world_persistent;
  return world_current ? world_current : world_loading;
}

// Samples in use or still sounding must keep their buffers.
bool evictable(const SoundSample& s) {
  return (s.flags & SFX_SAMPLE_LOADED) && s.use_count == 0 && !sfx_buffer_is_playing(s.buffer);
}

}  // namespace

// The file must already stand at the sample's data, as sfx_sample_load leaves it after its seek.
int sfx_sample_read_data(HostFile file, SoundSample* sample) {
  void* data = sfx_buffer_lock(sample->buffer, sample->data_bytes);
  if (!data) return 0;
  size_t read = sys_services()->Read(file, data, sample->data_bytes);
  int unlocked = sfx_buffer_unlock(sample->buffer, data, uint32_t(read));
  // A short read would leave a tail of whatever the buffer held.
  return unlocked && read == sample->data_bytes;
}

// Returns 0 for a sample that is already loaded as well as for a failure, so callers that care
// test the flag first.
int sfx_sample_load(SoundSample* sample) {
  if (!sample || (sample->flags & SFX_SAMPLE_LOADED)) return 0;
  // With 900 bytes held, a budget of 1000 and a sample of 200, the sum of 1100 is over, so 200
  // plus the slack is asked for. The slack leaves room for later loads.
  if (sfx_cache_total + sample->data_bytes > sfx_cache_budget) {
    sfx_cache_evict(sample->data_bytes + kSampleEvictSlack);
  }
  sample->buffer = sdev_buffer_create(sample->stereo != 0, int(sample->sample_rate), int(sample->bits),
                                      sample->data_bytes, sfx_buffer_flags);
  if (!sample->buffer) return 0;
  // Charged as soon as the buffer exists and taken back below if the read fails, so the total
  // matches the buffers held.
  sfx_cache_total += sample->data_bytes;
  HostServices* host = sys_services();
  HostFile file = host->Open(sample->name, "rb");
  bool ok = file && host->Seek(file, long(sample->data_offset), 0) == 0 && sfx_sample_read_data(file, sample);
  if (file) host->Close(file);
  if (ok) {
    sample->flags |= SFX_SAMPLE_LOADED;
    return 1;
  }
  SYS_REPORT("sample %s: its data does not read", sample->name);
  sfx_buffer_release(sample->buffer);
  sample->buffer = nullptr;
  sfx_cache_total -= sample->data_bytes;
  return 0;
}

int sfx_sample_unload(SoundSample* sample) {
  if (!sample || !(sample->flags & SFX_SAMPLE_LOADED)) return 0;
  sfx_buffer_release(sample->buffer);
  sample->buffer = nullptr;
  sample->flags &= ~SFX_SAMPLE_LOADED;
  sfx_cache_total -= sample->data_bytes;
  return 1;
}

// The caller gets a duplicate, and the sample keeps its own buffer for the next voice. The mark
// set here spares the sample once when the eviction comes by.
SoundBuffer* sfx_sample_buffer(SoundSample* sample) {
  if (!sample) return nullptr;
  if (!(sample->flags & SFX_SAMPLE_LOADED) && !sfx_sample_load(sample)) return nullptr;
  sample->recently_used = 1;
  return sdev_buffer_duplicate(sample->buffer);
}

// Sweeps the samples like a clock hand: a marked sample loses its mark and is passed over, and an
// unmarked one is unloaded. Returns the bytes freed once the need is met, and 0 when the passes
// run out, even if some samples were unloaded.
uint32_t sfx_cache_evict(uint32_t bytes_needed) {
  uint32_t freed = 0;
  SfxCachePosition at = sfx_cache_position;
  if (at.world != 1 || !world_persistent) at.world = world_persistent ? at.world : 0;
  for (int pass = 0; pass < kSampleEvictPasses; ++pass) {
    World* world = cache_world(at.world);
    for (int32_t i = at.index; world && i < world->sample_count; ++i) {
      SoundSample& s = world->samples[i];
      if (!evictable(s)) continue;
      if (s.recently_used) {
        s.recently_used = 0;
        continue;
      }
      uint32_t bytes = s.data_bytes;
      sfx_sample_unload(&s);
      freed += bytes;
      if (freed >= bytes_needed) {
        // The next sweep goes on after this sample, so the same early entries are not always the
        // first to go.
        sfx_cache_position = {at.world, i + 1};
        return freed;
      }
    }
    // Each pass covers one world. With a persistent world the sides alternate, 0 to 1 and back;
    // without one it stays on 0.
    at = {world_persistent ? 1 - at.world : 0, 0};
    sfx_cache_position = at;
  }
  return 0;
}
