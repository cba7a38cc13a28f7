// Sound sets: an object's sounds by event. Each of 93 numbered slots holds a
// chain of variants (a sample, or none for silence, with its volume, near and
// far distances and voice flags); game code plays a slot of an object's set
// and a variant is picked: the first, a random one, or one chosen by a
// fraction. Sets are read from their own files (docs/formats/sound-set.md),
// named by the world's soundsets section or by templates. Main thread only.
#pragma once
#include <cstdint>

struct GameObject;
struct SoundSample;
struct Voice;
struct World;

constexpr int32_t SFX_SLOT_COUNT = 93;  // slots 1..93

// Variant flags beyond the voice flags.
constexpr uint32_t SFX_VARIANT_ONCE_IN_WORLD = 0x400;
constexpr uint32_t SFX_VARIANT_ONCE_PER_OBJECT = 0x800;
constexpr uint32_t SFX_VARIANT_PRELOAD = 0x4000;

struct SoundVariant {
  SoundSample* sample;  // null: silent
  uint32_t flags;       // default 0x40: at the object's position when it starts
  float volume;         // default 1.0
  float near_distance;  // default 0.5
  float far_distance;   // default 2.5
  uint32_t variant_count;  // chain length, in the head only
  SoundVariant* next;
};

struct SoundSet {
  char name[32];
  SoundVariant* slots[SFX_SLOT_COUNT + 1];  // slot 0 is never filled
};

// The slot names, slot n at [n - 1]; part-type files look them up.
extern const char* const sfx_slot_names[SFX_SLOT_COUNT];
// The slot of a name (1..93), or 0.
int32_t sfx_slot_number(const char* name);

// 1 after creating the set hash and the slot-name hash; 0 (reported) when either fails.
int sfx_sets_init();
void sfx_sets_shutdown();

// The soundsets section: `begin soundsets <count>`, lines `<index> <name>`, `end`.
int sfx_parse_sets_section(World* world, int reload);
int sfx_sets_alloc(World* world, int32_t n);
void sfx_sets_free_all(World* world);

// The set of that name, read from its file into the loading world when new;
// null for the word for none, no array, a full array or a file that does not open.
SoundSet* sfx_set_get(const char* name);
// 0 when the file does not open; else 1 with every readable line added.
int sfx_set_load_file(SoundSet* set, const char* file_name);
void sfx_set_free(SoundSet* set);

// The plays return the voice or null: null also without a set, for a slot
// outside 1..93 or an empty slot.
Voice* sfx_set_play_first(GameObject* object, int32_t slot);
Voice* sfx_set_play_scaled(GameObject* object, int32_t slot, float volume_factor);
Voice* sfx_set_play(GameObject* object, int32_t slot);  // a random variant
// The variant a fraction (clamped to 0..1; NaN picks the head) picks.
Voice* sfx_set_play_fraction(GameObject* object, int32_t slot, float fraction);
Voice* sfx_set_play_variant(GameObject* object, SoundVariant* variant, float volume_factor);
// Stops the object's voices playing the slot's first sample.
void sfx_set_stop(GameObject* object, int32_t slot);

SoundSet* sfx_set_lookup(const char* name);
int sfx_set_insert(SoundSet* set);
void sfx_set_remove(SoundSet* set);
