// The game objects that scripts hook, wait for and receive events through.
#pragma once
#include <cstdint>

struct GameObject;
struct World;

// The object in slot `index` of the world when the slot is in use (0 .. the
// highest index in use), else null.
GameObject* script_object_at(World* world, int32_t index);
// The two low bits of a mover's mode (moving, turning); 0 for other objects.
int32_t script_object_mover_bits(const GameObject* object);
