/*
 * Holds the engine-wide state words and the two frame numbers, with the few functions that clear,
 * clamp or advance them.
 */
#include "engine/engine_state.h"

#include "engine/world.h"

int32_t eng_level_state = 0;
uint32_t eng_mode_word = 0;
int32_t eng_face_word = 0;
uint32_t eng_option_word = 0;
int32_t eng_difficulty = 0;
uint32_t eng_player_debug_flags = 0;

uint32_t eng_frame_counter = 0;
uint32_t eng_frame_stamp = 1;

void eng_clear_state_words() {
  eng_level_state = 0;
  eng_mode_word = 0;
  eng_face_word = 0;
  eng_option_word = 0;
  eng_difficulty = 0;
  eng_player_debug_flags = 0;
}

void eng_set_difficulty(int32_t level) { eng_difficulty = level < 0 ? 0 : level > 2 ? 2 : level; }

void eng_next_frame_stamp() {
  // When the stamp wraps to 0 the world's runtime state is reset and the stamp restarts at 1, the
  // same pair of steps as in eng_level_start.
  if (++eng_frame_stamp != 0) return;
  world_reset_runtime(world_current);
  eng_frame_stamp = 1;
}
