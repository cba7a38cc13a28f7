// Stand-in of the music module: nothing to do yet.
#include "engine/later_modules.h"

void music_update(int32_t) {}
