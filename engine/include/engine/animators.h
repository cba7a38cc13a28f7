// Value animators: ramps of a real toward a target (once or back and forth),
// texture-frame stepping at a rate and texture-offset scrolls, on faces,
// sectors, objects, texture sets and the two sky layers. A pool of 256 records
// advanced once a frame by animator_update_all. Main thread only.
#pragma once
#include <cstdint>

#include "g3d/vec3.h"

struct Face;
struct GameObject;
struct Sector;
struct TextureSet;

// Kind bits.
constexpr uint32_t ANIM_TEXSET = 0x10000;
constexpr uint32_t ANIM_FACE = 0x20000;
constexpr uint32_t ANIM_OBJECT_REAL = 0x40000;
constexpr uint32_t ANIM_OBJECT_FRAMES = 0x80000;
constexpr uint32_t ANIM_SCROLL = 0x100000;
constexpr uint32_t ANIM_FRAMES = 0x200000;
constexpr uint32_t ANIM_RAMP = 0x400000;
constexpr uint32_t ANIM_SKY1 = 0x800000;
constexpr uint32_t ANIM_SKY2 = 0x1000000;
constexpr uint32_t ANIM_SECTOR_REAL = 0x2000000;
// Mode bits: loop (ramps ping-pong, frames wrap); frame loops restart at 1 or
// 2 and start there; a non-looping frame run ends on frame 0.
constexpr uint32_t ANIM_MODE_LOOP = 1;
constexpr uint32_t ANIM_MODE_FROM_1 = 2;
constexpr uint32_t ANIM_MODE_FROM_2 = 4;
constexpr uint32_t ANIM_MODE_END_ON_0 = 8;
constexpr uint32_t ANIM_MODE_MASK = 0xffff;

// Sky layer kinds of animator_sky_scroll (the sky face flags).
constexpr int32_t ANIM_SKY_LAYER1 = 512;
constexpr int32_t ANIM_SKY_LAYER2 = 1024;

constexpr int ANIMATOR_POOL_SIZE = 256;

struct Animator {
  uint32_t handle;  // pool index | (current player slot + 1) << 16
  uint32_t kind;    // kind bits | mode bits; 0 free
  GameObject* object;
  uint32_t object_serial;
  TextureSet* texture_set;
  Face* face;
  Sector* sector;
  float rate_u, rate_v;  // texture units per second
  Vec3 vector;           // world scroll vector of a face scroll
  uint32_t next_time;    // game ms of the next frame step
  uint32_t period;       // ms per frame step
  uint32_t frame;
  float value, limit, rate, start;
};

struct AnimatorPool {
  Animator records[ANIMATOR_POOL_SIZE];
  int32_t free_stack[ANIMATOR_POOL_SIZE];
  int32_t free_count;
  int32_t highest;  // highest index in use, -1 when none
};

extern AnimatorPool animator_pool;

// Clears the pool and gives the object code the face scroll velocity; 1.
int animator_init();
void animator_level_start();
int animator_level_end();
void animator_reset();

// Constructors: the new record, or null when the pool is empty or the request
// is refused.
Animator* animator_face_scroll(Face* face, const Vec3* vector);
Animator* animator_sky_scroll(int32_t layer, float rate_u, float rate_v);
Animator* animator_object_frames(GameObject* object, float rate, uint32_t mode);
Animator* animator_face_frames(Face* face, float rate, uint32_t mode);
Animator* animator_texset_frames(TextureSet* set, float rate, uint32_t mode);
Animator* animator_face_ramp(Face* face, float target, float seconds);
Animator* animator_sector_ramp(Sector* sector, float target, float seconds, uint32_t mode);
Animator* animator_object_ramp(GameObject* object, float target, float seconds, uint32_t mode);

// Ends a face scroll's motion on its face, then frees the record; 1.
int animator_end(Animator* animator);
void animator_free(Animator* animator);
Animator* animator_alloc();
Animator* animator_find(uint32_t handle);
Animator* animator_find_by_face(const Face* face);
int32_t animator_find_face_scroll(const Face* face);
// The face's scroll vector, zero when it has no scroll.
void animator_face_scroll_get(const Face* face, Vec3* vector);
// The face's texture frame from its normal and first edge: the scroll rates
// of the record's vector.
void animator_face_scroll_setup(Animator* animator, const Face* face, uint32_t face_flags);

void animator_update_all(float seconds);

// Degrees of the vector (x, y), exact on the axes, 0 for zero.
float animator_vector_angle(float y, float x);
