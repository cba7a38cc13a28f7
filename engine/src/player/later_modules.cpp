// Stand-ins of the AI, weapon and music modules: nothing to do yet.
#include "engine/later_modules.h"

void aictl_raise_event(AiController*, uint32_t, uintptr_t) {}
void weapon_update(GameObject*) {}
void weapon_release_held(GameObject*) {}
void music_update(int32_t) {}
