// Hearing: the noise queue and its spread through the sector graph once a
// second, leaving the loudest level per channel in each sector reached.
#include "engine/ai.h"
#include "engine/ai_senses.h"
#include "engine/game_object.h"
#include "engine/scheduler.h"
#include "engine/world.h"
#include "engine/world_geometry.h"
#include "platform/runtime.h"
#include "../tuning.h"

#include <cstring>

NoiseEvent noise_queue[NOISE_QUEUE_MAX];
int32_t noise_count = 0;
uint32_t noise_pass = 0;
HearingRecord* noise_records = nullptr;

namespace {

int32_t record_count = 0;

HearingRecord* record_of(const Sector* sector) {
  if (!noise_records || !sector || sector->index < 0 || sector->index >= record_count) return nullptr;
  if (!world_current || sector != &world_current->sectors[sector->index]) return nullptr;
  return &noise_records[sector->index];
}

// One noise into sector s through the face of a link (null in the emitting
// sector): a is the level it arrives with, b the level it passes on.
void spread(const NoiseEvent& noise, Sector* s, float a, float b, const Face* through) {
  HearingRecord* r = record_of(s);
  if (!r) return;
  if (r->stamp != noise_pass) {
    *r = HearingRecord{};
    r->stamp = noise_pass;
  }
  int c = noise.channel;
  if (r->loudness[c] >= a) return;
  r->loudness[c] = a;
  r->origin[c] = noise.position;
  r->entry[c] = noise.position;
  if (through) world_face_centre(through, &r->entry[c]);
  r->source[c] = noise.source;
  if (b <= kNoiseAudible) return;
  for (PortalLink* link = s->first_link; link; link = link->next) {
    if (!link->destination) continue;
    // A negative loss would raise the level on every turn of a loop.
    float loss = link->partner && link->partner->attenuation > 0.0f ? link->partner->attenuation : 0.0f;
    spread(noise, link->destination, b, b - loss, link->face);
  }
}

bool hears(const AiController& c) {
  if (!c.object || !c.profile || !c.object->sector) return false;
  if (c.object->flags & (OBJ_DYING | OBJ_DEAD)) return false;
  const HearingRecord* r = record_of(c.object->sector);
  return r && r->stamp == noise_pass;
}

}  // namespace

int32_t noise_emit(Sector* sector, const Vec3* position, int32_t channel, float loudness, GameObject* source) {
  if (!aictl_enabled || !sector || !position || noise_count >= NOISE_QUEUE_MAX) return 0;
  if (channel < 0 || channel >= NOISE_CHANNELS) return 0;
  noise_queue[noise_count++] = NoiseEvent{sector, source, *position, channel, loudness};
  return 1;
}

int32_t noise_level_start() {
  noise_level_end();
  int32_t n = world_current && world_current->sector_count > 0 ? world_current->sector_count : 1;
  noise_records = static_cast<HearingRecord*>(sys_services()->Allocate(sizeof(HearingRecord) * size_t(n)));
  if (!noise_records) return 0;
  std::memset(noise_records, 0, sizeof(HearingRecord) * size_t(n));
  record_count = world_current ? world_current->sector_count : 0;
  noise_count = 0;
  return sched_set_periodic(NOISE_SCHED_SLOT, noise_tick, NOISE_PERIOD_MS, 1);
}

void noise_level_end() {
  if (noise_records) sys_services()->Free(noise_records);
  noise_records = nullptr;
  record_count = 0;
  noise_count = 0;
  if (sched_slots[NOISE_SCHED_SLOT].callback == noise_tick) sched_slots[NOISE_SCHED_SLOT] = PeriodicSlot{};
}

int32_t noise_tick(int32_t, SchedPayload*) {
  ++noise_pass;
  if (noise_count == 0) return 1;
  for (int32_t i = 0; i < noise_count; ++i) {
    const NoiseEvent& noise = noise_queue[i];
    spread(noise, noise.sector, noise.loudness, noise.loudness, nullptr);
  }
  // Emptied before the messages, so noises the hearers make wait for the next pass.
  noise_count = 0;
  for (int32_t i = 0; i <= aictl_highest && i < AI_CONTROLLER_SLOTS; ++i)
    if (hears(aictl_slots[i])) aictl_raise_event(&aictl_slots[i], AI_MSG_HEARD, 0);
  return 1;
}

const HearingRecord* noise_record(const Sector* sector) {
  const HearingRecord* r = record_of(sector);
  return r && r->stamp == noise_pass ? r : nullptr;
}
