// The 93 sound-slot names. Slots without a fixed user are named by number.
#include <cstdint>

#include "engine/sound_sets.h"

// The position in this list is the slot number less one: sfx_sets_init enters each name with its
// index plus 1, so "create" is 1 and "bounce", at index 48, is 49. Set files refer to slots by
// these names, while the play functions take the number, so a name put in the middle would shift
// all the later ones and code that uses their numbers would play other sounds. Renaming an entry
// breaks the set lines that use the old name, since an unknown name is skipped.
const char* const sfx_slot_names[SFX_SLOT_COUNT] = {
    "create", "hit", "move_start", "move_stop", "move_loop",                        // 1..5
    "step_1", "step_2", "step_3", "step_4",                                          // 6..9
    "slot_10", "slot_11", "slot_12", "slot_13", "slot_14", "slot_15", "slot_16",      // 10..16
    "slot_17", "slot_18", "slot_19", "slot_20", "slot_21", "slot_22", "slot_23",      // 17..23
    "slot_24", "slot_25",                                                            // 24, 25
    "enter_liquid", "splash", "leave_liquid", "leave_liquid_slow",                   // 26..29
    "land_1", "land_2", "land_3", "land_4", "land_5", "land_6",                      // 30..35
    "jump_1", "jump_2", "jump_3", "jump_4",                                          // 36..39
    "land_surface_1", "land_surface_2", "land_surface_3", "land_surface_4",          // 40..43
    "land_object", "land_hard", "contact_surface", "contact_object",                 // 44..47
    "slot_48", "bounce", "slot_50", "slot_51", "slot_52", "fall_damage", "falling",  // 48..54
    "anim_event",                                                                    // 55
    "pain_1", "pain_2", "pain_3", "pain_4", "pain_5",                                // 56..60
    "death_1", "death_2", "death_3", "death_liquid", "death_overkill",               // 61..65
    "slot_66", "gasp_1", "gasp_2", "slot_69", "slot_70", "slot_71", "slot_72",       // 66..72
    "attack_1", "attack_2", "attack_3", "notice_1", "notice_2", "hear_1", "hear_2",  // 73..79
    "idle_1", "idle_2", "call_1", "call_2", "flee_1", "flee_2",                      // 80..85
    "slot_86", "slot_87", "slot_88", "slot_89", "slot_90", "slot_91", "slot_92",      // 86..92
    "slot_93",                                                                       // 93
};
