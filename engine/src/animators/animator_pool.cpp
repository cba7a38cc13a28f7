/*
 * Keeps the fixed pool of animator records behind a stack of free indices. A record is in use
 * while its kind is non-zero, so a constructor must set kind after animator_alloc, and scans stop
 * at highest, the top index in use. animator_end also undoes a face scroll before it frees the
 * record; animator_free alone does not.
 */
#include <cstring>

#include "engine/animators.h"
#include "engine/object_entries.h"
#include "engine/player.h"
#include "engine/world_geometry.h"

AnimatorPool animator_pool;

void animator_reset() {
  std::memset(&animator_pool, 0, sizeof animator_pool);
  // Pops 0, 1, 2 ... after a clear.
  for (int i = 0; i < ANIMATOR_POOL_SIZE; ++i) animator_pool.free_stack[i] = ANIMATOR_POOL_SIZE - 1 - i;
  animator_pool.free_count = ANIMATOR_POOL_SIZE;
  // With -1 the scans over the pool make no pass.
  animator_pool.highest = -1;
}

int animator_init() {
  animator_reset();
  obj_entries.face_scroll_get = animator_face_scroll_get;
  return 1;
}

void animator_level_start() {}

int animator_level_end() {
  animator_reset();
  return 1;
}

Animator* animator_alloc() {
  AnimatorPool& pool = animator_pool;
  if (pool.free_count == 0) return nullptr;
  int32_t index = pool.free_stack[--pool.free_count];
  if (index > pool.highest) pool.highest = index;
  Animator* a = &pool.records[index];
  std::memset(a, 0, sizeof *a);
  // Index in the low half, player index plus one in the high half: record 5 for player index 0
  // gives 0x10005.
  a->handle = uint32_t(index) | uint32_t(player_current_index + 1) << 16;
  return a;
}

void animator_free(Animator* animator) {
  AnimatorPool& pool = animator_pool;
  int32_t index = int32_t(animator - pool.records);
  // Must come before the trimming loop, which takes kind 0 as free: with 0, 1 and 4 in use,
  // freeing 4 lowers highest to 1.
  animator->kind = 0;
  pool.free_stack[pool.free_count++] = index;
  if (index != pool.highest) return;
  while (pool.highest >= 0 && pool.records[pool.highest].kind == 0) --pool.highest;
}

int animator_end(Animator* animator) {
  if ((animator->kind & ANIM_SCROLL) && (animator->kind & ANIM_FACE) && animator->face) {
    animator->face->face_flags &= ~FACE_MOVING;
    animator->vector = Vec3{0, 0, 0};
    animator->rate_u = animator->rate_v = 0.0f;
  }
  animator_free(animator);
  return 1;
}

Animator* animator_find(uint32_t handle) {
  int32_t index = int32_t(handle & 0xffff);
  // Also keeps an index taken from an arbitrary handle inside the records array.
  if (index > animator_pool.highest) return nullptr;
  Animator* a = &animator_pool.records[index];
  return a->kind != 0 && a->handle == handle ? a : nullptr;
}

Animator* animator_find_by_face(const Face* face) {
  for (int32_t i = 0; i <= animator_pool.highest; ++i) {
    Animator* a = &animator_pool.records[i];
    if (a->kind != 0 && (a->kind & ANIM_FACE) && a->face == face) return a;
  }
  return nullptr;
}

int32_t animator_find_face_scroll(const Face* face) {
  const Animator* a = animator_find_by_face(face);
  return a ? int32_t(a - animator_pool.records) : -1;
}

void animator_face_scroll_get(const Face* face, Vec3* vector) {
  int32_t index = animator_find_face_scroll(face);
  *vector = index < 0 ? Vec3{0, 0, 0} : animator_pool.records[index].vector;
}
