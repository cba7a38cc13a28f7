// The process-wide engine words that every module consults: the six state
// words that engine start clears together, the frame counter and the frame
// stamp. Main thread only.
#pragma once
#include <cstdint>

// eng_mode_word bits (scripts set and clear them).
constexpr uint32_t ENG_MODE_RESTART_AT_START = 1;  // a dead player restarts at its start point
constexpr uint32_t ENG_MODE_FROZEN = 8;            // only objects and animators run

// eng_option_word bits (console commands and natives change them).
constexpr uint32_t ENG_OPTION_NO_AI = 1;
constexpr uint32_t ENG_OPTION_NO_ANIMSETS = 2;
constexpr uint32_t ENG_OPTION_REPORT_PROJECTILE_FACES = 0x40;
constexpr uint32_t ENG_OPTION_UNUSED_TOGGLE = 0x80;  // toggled by the console, read by nothing
constexpr uint32_t ENG_OPTION_DEVELOPER = 0x100;
constexpr uint32_t ENG_OPTION_NO_NOTICING = 0x200;
constexpr uint32_t ENG_OPTION_SLOW_CLOCK = 0x400;

// The six state words, in the order engine start clears them.
extern int32_t eng_level_state;         // 0 no level, 1 a level runs
extern uint32_t eng_mode_word;
extern int32_t eng_face_word;           // tested by the face parser, set by nothing
extern uint32_t eng_option_word;
extern int32_t eng_difficulty;          // 0..2
extern uint32_t eng_player_debug_flags;

extern uint32_t eng_frame_counter;  // frames since the level started
extern uint32_t eng_frame_stamp;    // marks visited sectors, faces and vertices; never 0

void eng_clear_state_words();
// Advances the frame stamp; when it wraps to 0 every stamp stored in the current
// world is cleared and the stamp becomes 1.
void eng_next_frame_stamp();
// The host's difficulty setting: 3 and above become 2, below 0 becomes 0.
void eng_set_difficulty(int32_t level);
