/*
 * A linear congruential generator: equal seeds give equal sequences of values from 0 to 32767.
 */
#include "platform/random.h"

namespace {
uint32_t random_state = 1;
}

void sys_srand(uint32_t seed) { random_state = seed; }

int32_t sys_rand() {
  random_state = random_state * 1103515245u + 12345u;  // wraps mod 2^32
  return static_cast<int32_t>((random_state >> 16) & 0x7FFFu);
}
