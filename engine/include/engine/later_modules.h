// Operations of modules built later, declared here so that the player, item
// and use code can call them; until their modules exist they do nothing.
#pragma once
#include <cstdint>

struct AiController;
struct GameObject;

// Raises an event on an AI controller (the AI module fills it).
void aictl_raise_event(AiController* controller, uint32_t event, uintptr_t argument);
// The held weapon's per-frame update, and the release of its held button.
void weapon_update(GameObject* object);
void weapon_release_held(GameObject* object);
// The music update: once a frame, and forced after a player's death.
void music_update(int32_t force);
