// What creatures perceive: sight checks and path traces built on collision
// queries, ground probes ahead of a walker, the view-cone search through
// see-through portals, the random visibility score, and hearing: noises queued
// by any module and spread once a second through the sector graph, leaving the
// loudest level per channel in each sector reached. Main thread only.
#pragma once
#include <cstdint>

#include "g3d/matrix.h"
#include "g3d/vec3.h"

struct AiController;
struct GameObject;
struct Sector;
union SchedPayload;

constexpr int NOISE_QUEUE_MAX = 32;
constexpr int NOISE_CHANNELS = 3;
// Channels: spotting, alarms and shots, projectiles in flight.
constexpr int32_t NOISE_SPOTTING = 0;
constexpr int32_t NOISE_ALARM = 1;
constexpr int32_t NOISE_PROJECTILE = 2;
// The scheduler slot of the hearing tick and its period.
constexpr int32_t NOISE_SCHED_SLOT = 3;
constexpr int32_t NOISE_PERIOD_MS = 1000;
// The cone value that means no cone test.
constexpr float AI_NO_CONE = -1.0f;

struct NoiseEvent {
  Sector* sector;
  GameObject* source;
  Vec3 position;
  int32_t channel;
  float loudness;
};

// Valid only while stamp equals the current pass.
struct HearingRecord {
  uint32_t stamp;
  float loudness[NOISE_CHANNELS];
  Vec3 origin[NOISE_CHANNELS];
  Vec3 entry[NOISE_CHANNELS];  // the link point, or the origin in the emitting sector
  GameObject* source[NOISE_CHANNELS];
};

extern NoiseEvent noise_queue[NOISE_QUEUE_MAX];
extern int32_t noise_count;
extern uint32_t noise_pass;  // incremented by every tick, never reset
extern HearingRecord* noise_records;  // one per sector of world_current, or null

// Sight code; distance is to the target less its height, at least 0.
int32_t ai_line_of_sight(GameObject* observer, const Vec3* from, GameObject* target, float cone, float range,
                         Vec3* direction, float* distance);
int32_t ai_trace_path(GameObject* observer, const Vec3* from, const Vec3* to, float cone, float range, float radius,
                      Vec3* direction, float* distance);
// The sense update of the watched object and the look at the enemy, each at
// most once per frame.
void ai_update_senses(AiController* controller);
void ai_look(AiController* controller);
// 0 no way, 1 walkable, 2 other ground; other_ground 0 when it stands on it already.
int32_t ai_probe_ahead(AiController* controller, const Vec3* point, int32_t* other_ground);
int32_t ai_probe_side(AiController* controller, const Vec3* point, Sector* sector, int32_t* other_ground);
// Objects of the class mask inside the cone of the view placement (rows right,
// forward, up; apex in translation), through open see-through links within reach.
int32_t ai_cone_search(Sector* sector, const Matrix34* view, float h_angle, float v_angle, int32_t capacity,
                       GameObject** results, uint32_t class_mask, float reach);
// 1 noticed, 0 not.
int32_t ai_visibility_score(AiController* controller, GameObject* target, float distance);

// 1 queued; 0 while AI is not enabled, without a sector, or with 32 queued.
int32_t noise_emit(Sector* sector, const Vec3* position, int32_t channel, float loudness, GameObject* source);
int32_t noise_level_start();
void noise_level_end();
// The periodic spread; always 1.
int32_t noise_tick(int32_t elapsed_ms, SchedPayload* payload);
// The record of a sector for this pass, or null.
const HearingRecord* noise_record(const Sector* sector);
