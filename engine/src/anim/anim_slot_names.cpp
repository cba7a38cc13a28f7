// The 23 action-slot names. Slots without a fixed meaning are named by number.
#include "engine/anim_sets.h"

const char* const aset_slot_names[ASET_SLOT_NAME_COUNT] = {
    "still",     "walk",      "run",       "backwards", "side_left", "side_right", "turn_left", "turn_right",
    "action_9",  "action_10", "rise_forward", "rise",    "fall",      "fall_fast",  "idle_a",    "idle_b",
    "action_17", "action_18", "action_19", "action_20", "action_21", "action_22",  "death",
};

const char* const aset_slot_zero_name = "composite";
