// What the animation-set files share.
#pragma once
#include <cstdint>

struct ActionSlot;
struct GameObject;

// A landing softened by this physics flag plays the first three landing slots.
constexpr uint32_t kAsetSoftLandingFlag = 0x100000;

// The slot record of the object's current mode (slot_base clamped to 0..1).
ActionSlot* aset_slot_record(GameObject* object, int32_t slot);
// Plays an idle variation when the object has waited long enough.
void aset_idle_check(GameObject* object);
