// The one pseudo-random generator of the process, shared by both halves: a
// linear congruential sequence (state x 1103515245 + 12345, mod 2^32) whose
// results are bits 16 to 30 of the state, the same in every build. Every program
// seeds it once at start-up (cmdline_apply: --seed, else the wall clock).
#pragma once
#include <cstdint>

void sys_srand(uint32_t seed);
// 0 .. 32767. Unseeded, the sequence starts as after sys_srand(1).
int32_t sys_rand();
